// The colour parameter: the numeric template for RgbaC.
#include "kit/color_param.h"

#include "kit/numeric_param_impl.h"

// Instantiates the shared numeric parameter template for RgbaC and gives the colour parameter its
// constructors, factory and value access, each forwarding to that template. The traits decide the
// range and step, and evaluate is how the template reads an animated colour from its track.
template class NumericParamT<ColorParamC, ColorParamTraitsC>;

void ColorParamTraitsC::evaluate(AnimTrackC* track, int time, RgbaC* out) { track->get_color(out, time); }

ColorParamC::ColorParamC() {}

ColorParamC::ColorParamC(EditObjectI* original) : NumericParamT(original) {}

// Bounds (0,0,0,0) to (1,1,1,1) and step 0.00390625, which is 1/256, come from the traits.
ColorParamC::ColorParamC(GizmoI* parent, const char* name, const RgbaC& value, int id, uint32_t style,
                         bool animatable)
    : NumericParamT(parent, name, value, id, style, animatable, ColorParamTraitsC::unit_min(),
                    ColorParamTraitsC::unit_max(), ColorParamTraitsC::default_increment())
{}

ColorParamC* ColorParamC::create_new(GizmoI* parent, const char* name, const RgbaC& value, int id,
                                     uint32_t style, bool animatable)
{
    return new ColorParamC(parent, name, value, id, style, animatable);
}

int ColorParamC::set_value(int time, const RgbaC& value) { return store_value(time, value); }
void ColorParamC::get_value(int time, RgbaC* out) { read_value(time, out); }
