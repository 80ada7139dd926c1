// The document's graphics devices as every effect and importable receives them: found by family or class
// id. The player implements it and owns the devices.
#pragma once

#include "kit/class_id.h"

class GraphicsDeviceI;

class DeviceListC {
public:
    DeviceListC(const DeviceListC&) = delete;
    DeviceListC& operator=(const DeviceListC&) = delete;

    // The order of these operations is the contract between modules; do not reorder.
    // Releases every device, first to last.
    virtual ~DeviceListC() {}
    virtual GraphicsDeviceI* find_by_family(const ClassFamilyC& family) = 0;
    virtual GraphicsDeviceI* find_by_uid(const ClassUidC& uid) = 0;
    // Appends; no duplicate check.
    virtual void add(GraphicsDeviceI* device) = 0;
    // Releases and removes the first device with that id.
    virtual void remove_by_uid(const ClassUidC& uid) = 0;
    virtual int get_count() = 0;
    // Device i, null past the end.
    virtual GraphicsDeviceI* get_device(int index) = 0;

protected:
    DeviceListC() = default;
};
