// Each of the shell's dialogs and the main window render without error; the
// pictures are kept in the build folder for a look.
#include "tests/gui/app_fixture.h"

#include "resources/resource_ids.h"

#include <filesystem>

namespace {

class ScreenshotTest : public AppTest {
  protected:
    static std::string PictureFolder() {
        std::string dir = (std::filesystem::current_path() / "gui-pictures").string();
        std::filesystem::create_directories(dir);
        return dir;
    }
    // Opens the dialog through its command, saves its picture and closes it with the button.
    void Shoot(int command, int resourceId, int closeButton, const char* name) {
        bool saved = false;
        std::string path = PictureFolder() + "/" + name + ".png";
        TestOnDialog(resourceId, [&](Window* d) {
            saved = TestSavePng(d, path);
            TestClick(d, closeButton);
        });
        TestChooseMenu(TestMainWindow(), command);
        TestProcessEvents();
        EXPECT_TRUE(saved) << name;
        EXPECT_GT(std::filesystem::file_size(path), 0u) << name;
    }
};

TEST_F(ScreenshotTest, ShellDialogsAndTheMainWindow) {
    StartWithEntries(Spaced(30));
    Shoot(CmdAbout, AboutDialogId, IDOK, "about-103");
    Shoot(CmdGoToRecord, GoToRecordDialogId, GoToCancelButton, "go-to-record-155");
    Shoot(CmdMultipleDelete, MultipleDeleteDialogId, DeleteCancelButton, "multiple-delete-156");
    Shoot(CmdChassisNumber, ChassisDialogId, ChassisCancelButton, "chassis-157");
    TestClickClient(TestMainWindow(), 20, 125);
    TestPressKey(TestMainWindow(), VK_DELETE); // unsaved changes for the questions below
    TestOnDialog(ReplaceAppendDialogId, [&](Window* d) {
        EXPECT_TRUE(TestSavePng(d, PictureFolder() + "/replace-append-159.png"));
        TestClick(d, ReplaceButton);
    });
    TestOnDialog(SaveChangesDialogId, [&](Window* d) {
        EXPECT_TRUE(TestSavePng(d, PictureFolder() + "/save-changes-160.png"));
        TestClick(d, SaveCancelButton);
    });
    TestChooseMenu(TestMainWindow(), CmdOpen);
    TestOnDialog(MessageDialogId, [&](Window* d) {
        EXPECT_TRUE(TestSavePng(d, PictureFolder() + "/message-158.png"));
        TestClick(d, MessageOkButton);
    });
    TestAnswerFileDialog(PathIn("missing-folder/x.fse"));
    TestChooseMenu(TestMainWindow(), CmdSave);
    TestProcessEvents();
    EXPECT_TRUE(TestSavePng(TestMainWindow(), PictureFolder() + "/main-window.png"));
}

} // namespace
