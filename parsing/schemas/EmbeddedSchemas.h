#ifndef VUKOXML_PARSING_SCHEMAS_EMBEDDEDSCHEMAS_H
#define VUKOXML_PARSING_SCHEMAS_EMBEDDEDSCHEMAS_H

// The five schema texts the library carries in its read-only data; each accessor returns
// the address of one constant NUL-terminated text (built from the .xsd files beside this header).
namespace vuko {
namespace xml {

// Transfer header, version 8 ("./th000008_extern.xsd").
const char* getTransferHeaderSchema();
// Payload header, version 10 ("./ndh000010_extern.xsd").
const char* getNutzdatenHeaderSchema();
// Shared header base types ("./headerbasis000002.xsd").
const char* getHeaderBasisSchema();
// Data-collection types, version 4 ("./datenabholung_4.xsd").
const char* getDatenabholungSchema();
// Root of a data-collection document; includes the three schemas above.
const char* getDatenabholungRootSchema();

}  // namespace xml
}  // namespace vuko

#endif
