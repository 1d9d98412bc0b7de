// Looking a transmission type up by its playback code.
#include "model/enum_tables.h"

int TypeOfPlaybackCode(int32_t code) {
    for (int t = NoType; t < TransmissionTypeCount; t++)
        if (TransmissionTypes[t].playbackCode == code)
            return t;
    return -1;
}
