// The document's graphics devices, found by family or class id; the device context every effect receives.
#pragma once

#include <vector>

#include "kit/class_id.h"

class GraphicsDeviceI;

class DeviceListC {
public:
    DeviceListC() = default;
    DeviceListC(const DeviceListC&) = delete;
    DeviceListC& operator=(const DeviceListC&) = delete;

    // The order of these operations is the contract between modules; do not reorder.
    // Releases every device, first to last.
    virtual ~DeviceListC();
    virtual GraphicsDeviceI* find_by_family(const ClassFamilyC& family);
    virtual GraphicsDeviceI* find_by_uid(const ClassUidC& uid);
    // Appends; no duplicate check.
    virtual void add(GraphicsDeviceI* device);
    // Releases and removes the first device with that id.
    virtual void remove_by_uid(const ClassUidC& uid);
    virtual int get_count();
    // Device i, null past the end.
    virtual GraphicsDeviceI* get_device(int index);

private:
    std::vector<GraphicsDeviceI*> devices_;
};
