// The player's device list: the document's graphics devices, owned, found by family or class id. Modules
// see it through kit/contracts/device_list.h.
#pragma once

#include <vector>

#include "kit/contracts/device_list.h"

class PlayerDeviceListC final : public DeviceListC {
public:
    PlayerDeviceListC() = default;
    // Releases every device, first to last.
    ~PlayerDeviceListC() override;

    GraphicsDeviceI* find_by_family(const ClassFamilyC& family) override;
    GraphicsDeviceI* find_by_uid(const ClassUidC& uid) override;
    void add(GraphicsDeviceI* device) override;
    void remove_by_uid(const ClassUidC& uid) override;
    int get_count() override;
    GraphicsDeviceI* get_device(int index) override;

private:
    std::vector<GraphicsDeviceI*> devices_;
};
