// The Qt dialogs: message box, text question and file choosers.
#pragma once
#include "platform/dialogs.h"

namespace platform::qt {

class QtDialogs final : public Dialogs {
public:
    int32_t message_box(const std::string& title, const std::string& text, uint32_t flags, void* owner) override;
    std::string ask_text(const TextQuestion& question) override;
    FileAnswer ask_file(const FileQuestion& question) override;
};

}  // namespace platform::qt
