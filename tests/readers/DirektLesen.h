/*
 * Lets a test hand a document to one chosen XML reader, filling the caller's list and check result
 * and returning that reader's return code.
 */
#ifndef VUKOXML_TESTS_READERS_DIREKTLESEN_H
#define VUKOXML_TESTS_READERS_DIREKTLESEN_H

#include <string>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VukoAmnstXmlReader.h"
#include "vukoxml/VukoGenericXmlReader.h"

namespace reader_test {

enum Leser { ANMST, NDS, MDS, GENERISCH };

// One read of the document by the reader itself, without the reading entry; the header it
// hands out is dropped.
inline long liesDirekt(Leser leser, const std::string& xml, vuko::data::SteuerfallListe& liste, PruefErgebnis& pe) {
    VukoXMLTransferheader* header = nullptr;
    std::string verfahren;
    std::string datenart;
    long rc = 0;
    switch (leser) {
        case ANMST:
            rc = vuko::xml::reader::VukoAmnstXmlReader::readFromString(xml, liste, &header, verfahren, datenart, pe);
            break;
        case NDS: rc = vuko::xml::EstNdsXmlReader::readFromString(xml, liste, &header, verfahren, datenart, pe); break;
        case MDS: rc = vuko::xml::EstXmlReader::readFromString(xml, liste, &header, verfahren, datenart, pe); break;
        // The generic reader is first chosen from the document text, and its read takes no header
        // argument, so header stays null on this path.
        case GENERISCH: rc = vuko::xml::reader::getGenericReader(xml)->read(liste, pe); break;
    }
    // Deleting a null pointer does nothing, so the generic case needs no check of its own.
    delete header;
    return rc;
}

}  // namespace reader_test

#endif
