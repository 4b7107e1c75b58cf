// The message handler of an application window; it starts with its creator's reference.
#pragma once

#include "hostclient/MessageHandler.h"

class AppMessageHandler : public MessageHandler {
public:
    AppMessageHandler() noexcept : MessageHandler(1) {}

protected:
    ~AppMessageHandler() override = default;
};
