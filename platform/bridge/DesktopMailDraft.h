// E-mail on a computer: the bridge's "compose an e-mail" request written as a
// draft file (RFC 822 text: To, Subject, a line naming the attachment, the body)
// with a copy of the attachment beside it, in a drafts folder the player can open.
// Depends on FileUtils and Log. Never sends anything, never overwrites an earlier
// draft, and never lets a field's line breaks add header lines.
#pragma once

#include <string>

struct MailDraft {
    std::string to, subject, body, attachment;

    // "to|subject|body|attachment"; the body may itself hold '|'.
    static MailDraft fromPayload(const std::string& payload);
};

// Writes the draft into `folder` (made when missing) and returns the .eml path,
// or "" with a log line when it cannot be written. A missing attachment is a log
// line and a draft without it.
std::string writeMailDraft(const MailDraft& draft, const std::string& folder);
