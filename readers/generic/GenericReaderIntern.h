#ifndef VUKOXML_READERS_GENERIC_GENERICREADERINTERN_H
#define VUKOXML_READERS_GENERIC_GENERICREADERINTERN_H

#include <string>

#include "vukoutil/Logger.h"

namespace vuko {
namespace xml {
namespace reader {
namespace generic {

// Element names the generic reader walks by.
const std::string ELEMENT_MORVEX("Morvex");
const std::string ELEMENT_TRANSFERHEADER("TransferHeader");
const std::string ELEMENT_NUTZDATENHEADER("NutzdatenHeader");
const std::string ELEMENT_NUTZDATENBLOCK("Nutzdatenblock");
const std::string ELEMENT_NUTZDATEN("Nutzdaten");

// The logger "vuko.xml.readers.generic", asked for once; may be null.
vuko::logger::Logger* getGenericReaderLogger();

// The value as it may appear in a debug line: secret fields (return-transmission key, passwords,
// transport keys), named by the last step of the path or by the field name, show only their length.
std::string wertFuerProtokoll(const std::string& pfadOderName, const std::string& wert);

}  // namespace generic
}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
