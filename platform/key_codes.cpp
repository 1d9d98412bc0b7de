// One table of the keys the program names by virtual key code and their Qt
// keys; letters and digits have the same codes on both sides.
#include "platform/key_codes.h"
#include "platform/platform.h"

#include <Qt>

namespace {

struct KeyPair {
    int virtualKey;
    int qtKey;
};

constexpr KeyPair Keys[] = {
    {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},       {VK_RETURN, Qt::Key_Return},
    {VK_RETURN, Qt::Key_Enter},   {VK_ESCAPE, Qt::Key_Escape}, {32, Qt::Key_Space},
    {33, Qt::Key_PageUp},         {34, Qt::Key_PageDown},      {35, Qt::Key_End},
    {36, Qt::Key_Home},           {37, Qt::Key_Left},          {38, Qt::Key_Up},
    {39, Qt::Key_Right},          {40, Qt::Key_Down},          {45, Qt::Key_Insert},
    {VK_DELETE, Qt::Key_Delete},  {0x73, Qt::Key_F4},
};

bool IsLetterOrDigit(int code) {
    return (code >= Qt::Key_A && code <= Qt::Key_Z) || (code >= Qt::Key_0 && code <= Qt::Key_9);
}

} // namespace

int VirtualKeyOf(int qtKey) {
    if (IsLetterOrDigit(qtKey))
        return qtKey;
    for (const KeyPair& k : Keys)
        if (k.qtKey == qtKey)
            return k.virtualKey;
    return 0;
}

int QtKeyOf(int virtualKey) {
    if (IsLetterOrDigit(virtualKey))
        return virtualKey;
    for (const KeyPair& k : Keys)
        if (k.virtualKey == virtualKey)
            return k.qtKey;
    return 0;
}
