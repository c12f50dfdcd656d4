#pragma once

#include "engine/core/Component.h"

namespace wx {

class PublisherServices;

/// Drives the service layer from the frame loop (real time, so a paused game still gets answers).
class ServicesUpdater : public Component {
public:
    /// `services` must outlive the component.
    explicit ServicesUpdater(PublisherServices& services) : _services(services) {}

protected:
    void OnUpdate() override;

private:
    PublisherServices& _services;
};

}  // namespace wx
