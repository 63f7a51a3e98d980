// The checks before an export writes the file the coach chose: what they are
// told when the folder cannot be written, with and without the hint that
// another program may hold the file.

#include "publish/output_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace tactivo::test {
namespace {

class AskingFrontEnd : public RecordingFrontEnd {
public:
    bool ask(MessageKind, const QString& text) override
    {
        messages << text;
        return false;
    }
};

TEST(OutputFile, ThePermissionMessagesCarryTheInUseHintOnlyWhenAsked)
{
    struct Case {
        bool documents, inUse;
        const char* message;
    };
    const Case cases[] = {
        {false, false,
         "x.html\rYou do not have permission to save in this directory.\r"
         "Please change to another folder or see the administrator to obtain permission"},
        {false, true,
         "x.html\rYou do not have permission to save in this directory.\r"
         "Or the file is in use by another process\r"
         "Please change to another folder or see the administrator to obtain permission"},
        {true, false,
         "x.html\rYou do not have permission to save in this directory.\r"
         "See the administrator to obtain permission\r\r"
         "Would you like to save in the My Documents folder instead?"},
        {true, true,
         "x.html\rYou do not have permission to save in this directory.\r"
         "See the administrator to obtain permission\r\r"
         "Or the file is in use by another process\r\r"
         "Would you like to save in the My Documents folder instead?"},
    };
    ScratchDir dir;
    // A folder that is not there cannot be written, whoever runs the test.
    const QString path = dir.path() + "missing/x.html";
    for (const Case& c : cases) {
        AskingFrontEnd front;
        const OutputCheck check = checkOutputFile(path, c.documents ? dir.path() : QString(), front, c.inUse);
        EXPECT_EQ(check.result, OutputCheck::ChooseAgain);
        EXPECT_EQ(front.messages, QStringList{c.message});
    }
}

} // namespace
} // namespace tactivo::test
