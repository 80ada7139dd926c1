// The device list.
#include "player/device_list.h"

#include "player/graphics_device.h"

DeviceListC::~DeviceListC()
{
    for (GraphicsDeviceI* device : devices_) release_object(device);
}

GraphicsDeviceI* DeviceListC::find_by_family(const ClassFamilyC& family)
{
    for (GraphicsDeviceI* device : devices_)
        if (device->get_class_family() == family) return device;
    return nullptr;
}

GraphicsDeviceI* DeviceListC::find_by_uid(const ClassUidC& uid)
{
    for (GraphicsDeviceI* device : devices_)
        if (device->get_class_uid() == uid) return device;
    return nullptr;
}

void DeviceListC::add(GraphicsDeviceI* device) { devices_.push_back(device); }

void DeviceListC::remove_by_uid(const ClassUidC& uid)
{
    for (auto it = devices_.begin(); it != devices_.end(); ++it) {
        if ((*it)->get_class_uid() == uid) {
            release_object(*it);
            devices_.erase(it);
            return;
        }
    }
}

int DeviceListC::get_count() { return static_cast<int>(devices_.size()); }

GraphicsDeviceI* DeviceListC::get_device(int index)
{
    return index >= 0 && index < get_count() ? devices_[index] : nullptr;
}
