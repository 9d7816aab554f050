// E-mail as a mailto: link: fields are encoded so that none can add a header, a
// second recipient list or a fragment; empty fields are left out.
#include <gtest/gtest.h>

#include "platform/bridge/MailtoLink.h"

TEST(MailtoLink, FieldsAreEncodedAndEmptyOnesLeftOut) {
    struct Case {
        MailDraft draft;
        std::string link;
    };
    const Case cases[] = {
        {{"a@b.org", "Hi", "Look!", ""}, "mailto:a@b.org?subject=Hi&body=Look%21"},
        {{"", "My pet", "", "/tmp/x.png"}, "mailto:?subject=My%20pet"},
        {{"", "", "line 1\r\nBcc: x@y.z", ""}, "mailto:?body=line%201%0D%0ABcc%3A%20x%40y.z"},
        {{"a@b.org?cc=c@d.org", "", "", ""}, "mailto:a@b.org%3Fcc%3Dc@d.org"},
        {{"", "s&body=evil#frag", "", ""}, "mailto:?subject=s%26body%3Devil%23frag"},
        {{"", "\xC3\xA9t\xC3\xA9", "", ""}, "mailto:?subject=%C3%A9t%C3%A9"},
        {{"", "", "", ""}, "mailto:"},
    };
    for (const Case& c : cases) EXPECT_EQ(mailtoLink(c.draft), c.link) << c.draft.subject << "|" << c.draft.body;
}

TEST(MailtoLink, TheBridgePayloadKeepsABodyWithBars) {
    MailDraft d = MailDraft::fromPayload("a@b.org|Photo|one | two|/tmp/screenshot.png");
    EXPECT_EQ(mailtoLink(d), "mailto:a@b.org?subject=Photo&body=one%20%7C%20two");
    EXPECT_EQ(d.attachment, "/tmp/screenshot.png");
}
