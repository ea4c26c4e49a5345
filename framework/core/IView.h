/*
 * Receives the messages whose names were registered for it with the controller.
 */
#pragma once
#include "framework/core/IMessage.h"

namespace TesselFramework {

class IView {
public:
    virtual ~IView() = default;
    virtual void OnMessage(const IMessage& message) = 0;
};

}  // namespace TesselFramework
