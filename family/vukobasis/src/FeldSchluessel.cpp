/*
 * Formats a key as index, name, mzi and vordruckIndex, for example FeldSchluessel(1,abc,2,3).
 */
#include "vukobasis/FeldSchluessel.h"

#include "vukoutil/StringUtils.h"

std::string FeldSchluessel::toString() const {
    using vuko::vukoutil::int2String;
    return "FeldSchluessel(" + int2String(index) + "," + name + "," + int2String(mzi) + "," +
           int2String(vordruckIndex) + ")";
}
