#pragma once
// The upload's errors: messages for the user, marked for the translators
// under kUploadContext (QT_TRANSLATE_NOOP("Upload", ...)); what() is the
// English message.
#include <string>
#include <vector>

#include "session/message.h"

namespace pitdesk::upload {

inline constexpr const char* kUploadContext = "Upload";

class UploadError : public MessageError {
 public:
  explicit UploadError(std::string text, std::vector<std::string> arguments = {})
      : MessageError({kUploadContext, std::move(text), std::move(arguments)}) {}
};

}  // namespace pitdesk::upload
