#ifndef VUKOBASIS_SRC_VORDRUCK_H
#define VUKOBASIS_SRC_VORDRUCK_H

#include <string>

#include "vukobasis/Unterfallart.h"

namespace vuko {
namespace standin {

// The form a field belongs to in the form data set for the case kind and year; "" when the
// stand-in holds none.
std::string vordruckVon(const Unterfallart& unterfallart, int jahr, const std::string& feldkennung);

}  // namespace standin
}  // namespace vuko

#endif
