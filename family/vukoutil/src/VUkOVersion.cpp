/*
 * Builds version objects from four process-wide numbers that the test control can replace. Objects
 * created earlier keep the numbers they were built with.
 */
#include "vukoutil/VUkOVersion.h"
#include "vukoutil/standin/VUkOVersion.h"

namespace vuko {
namespace vukoutil {

namespace {
struct Parts {
    int major = 17;
    int minor = 4;
    int patch = 6;
    int build = 64001;
};
Parts& current() {
    static Parts parts;
    return parts;
}
}  // namespace

VUkOVersion::VUkOVersion(int major, int minor, int patch, int build)
    : major_(major), minor_(minor), patch_(patch), build_(build) {}

VUkOVersion::~VUkOVersion() = default;

// The parts are joined with comma and blank: the defaults give "17, 4, 6, 64001".
std::string VUkOVersion::toString() const {
    return std::to_string(major_) + ", " + std::to_string(minor_) + ", " + std::to_string(patch_) + ", " +
           std::to_string(build_);
}

VUkOVersion* VUkOVersion::getProduktVersion() {
    const Parts& p = current();
    // Each call allocates a new object and keeps no pointer to it, so releasing it falls to the
    // caller.
    return new VUkOVersion(p.major, p.minor, p.patch, p.build);
}

}  // namespace vukoutil

namespace standin {

void setProduktVersion(int major, int minor, int patch, int build) {
    vuko::vukoutil::current() = vuko::vukoutil::Parts{major, minor, patch, build};
}

}  // namespace standin
}  // namespace vuko
