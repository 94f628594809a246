#ifndef VUKOXML_READERS_VUKOXMLREADERFACTORY_H
#define VUKOXML_READERS_VUKOXMLREADERFACTORY_H

#include "vukoxml/XmlVukoObject.h"

namespace vuko {
namespace xml {
namespace reader {

// A data object without fields or operations of its own.
class VukoXmlReaderFactory : public vuko::xml::XmlVukoObject {};

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
