#ifndef VUKOXML_READERS_SELECTION_ERKLAERUNGSGESTALT_H
#define VUKOXML_READERS_SELECTION_ERKLAERUNGSGESTALT_H

#include <string>

#include <boost/shared_ptr.hpp>

class VukoXMLParser;

namespace vuko {
namespace xml {

// The layout of an income-tax return as its payload shows it.
enum class ErklaerungsGestalt { NDS, MDS, UNKLAR };

// NDS when the payload is in the older layout (NDSV, NDSD) or the declaration holds a
// Vordruck; MDS when the declaration holds a Feld or a Usb directly; UNKLAR otherwise (no
// declaration, a declaration without either, or a text the walk cannot read that far).
// Elements count by namespace and local name, as the readers find them; the walk stops at
// the first element that decides. With a parser given it walks with that one (prepared afresh).
ErklaerungsGestalt erklaerungsGestalt(
    const std::string& xml, const boost::shared_ptr<VukoXMLParser>& geteilt = boost::shared_ptr<VukoXMLParser>());

}  // namespace xml
}  // namespace vuko

#endif
