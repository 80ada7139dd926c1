// The player's device list.
#include "player/device_list.h"

#include "kit/contracts/graphics_device.h"

PlayerDeviceListC::~PlayerDeviceListC()
{
    // The list owns every device passed to add, and each one is released here in list order.
    for (GraphicsDeviceI* device : devices_) release_object(device);
}

GraphicsDeviceI* PlayerDeviceListC::find_by_family(const ClassFamilyC& family)
{
    // Linear search in insertion order; the first device of that family is returned even when
    // several share it.
    for (GraphicsDeviceI* device : devices_)
        if (device->get_class_family() == family) return device;
    return nullptr;
}

GraphicsDeviceI* PlayerDeviceListC::find_by_uid(const ClassUidC& uid)
{
    for (GraphicsDeviceI* device : devices_)
        if (device->get_class_uid() == uid) return device;
    return nullptr;
}

void PlayerDeviceListC::add(GraphicsDeviceI* device) { devices_.push_back(device); }

void PlayerDeviceListC::remove_by_uid(const ClassUidC& uid)
{
    // Only the first device with that uid is released and erased; returning right after erase
    // keeps the invalidated iterator from being advanced, and an unknown uid changes nothing.
    for (auto it = devices_.begin(); it != devices_.end(); ++it) {
        if ((*it)->get_class_uid() == uid) {
            release_object(*it);
            devices_.erase(it);
            return;
        }
    }
}

int PlayerDeviceListC::get_count() { return static_cast<int>(devices_.size()); }

GraphicsDeviceI* PlayerDeviceListC::get_device(int index)
{
    return index >= 0 && index < get_count() ? devices_[index] : nullptr;
}
