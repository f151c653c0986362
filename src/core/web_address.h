// Which addresses from hub data may be handed to the system: web pages only.
#pragma once

#include <QUrl>

namespace WebAddress {

// True only for an absolute http or https address with a host. Every other scheme ("file:",
// "smb:", UNC paths, "ms-msdt:", "search-ms:", "javascript:", "data:", custom schemes) is refused,
// so hub data can never start a program through the system's handlers.
bool isOpenable(const QUrl& address);

} // namespace WebAddress
