#ifndef VUKOXML_MORVEXXMLWRITER_H
#define VUKOXML_MORVEXXMLWRITER_H

#include <iosfwd>
#include <string>

#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace data {
class VUkOSteuerFallBase;
class SteuerfallListe;
}  // namespace data
}  // namespace vuko

struct MorvexDatensatzV07;
struct MorvexDatensatzVA99;

namespace vuko {
namespace vukoxml {

// The writer of a complete filing document. The factories choose the document from what
// they are given and hand out a new writer that the caller deletes; a writer made from tax
// cases refers to them, so the cases must outlive it. The two operations never throw:
// they return 0 or an error code.
//
// The order of the virtual operations is part of the exported interface. Do not reorder.
class VUKOXML_EXPORT MorvexXMLWriter {
public:
    // The document as text into xml; on failure xml keeps its former content.
    virtual int erzeugeXML(std::string& xml) = 0;
    // The document as text into out; 610001001 when the stream has failed after writing.
    virtual int erzeugeXML(std::ostream& out) = 0;
    virtual ~MorvexXMLWriter();

    // An income-tax writer for a case of kind 0, an advance-return writer for kind 1, null
    // for any other kind. A case whose class does not match its kind raises std::bad_cast;
    // the documents' own exceptions (a refused Vorgang) pass through.
    static MorvexXMLWriter* erzeugeWriterFromSteuerfall(const vuko::data::VUkOSteuerFallBase& steuerfall,
                                                        const std::string& vorgang);
    // "MorvexAnmeldung": an advance-return writer for every case of the list.
    // "MorvexErklaerung": the writer of the list's first case alone.
    // Any other Verfahren: vuko::exception::VukoException 610001018.
    static MorvexXMLWriter* erzeugeWriterFromSteuerfallListe(const vuko::data::SteuerfallListe& liste,
                                                             const std::string& vorgang);
    // The writer of the internal file-transfer document for a legacy transfer record and the
    // path of its data file. The record is copied; the data file is read whenever the XML
    // is produced. Exceptions of the description file pass through.
    static MorvexXMLWriter* erzeugeMorvexFTinternWriter(const MorvexDatensatzV07& datensatz,
                                                        const std::string& dataFilePath, const std::string& vorgang);

    // An advance-return writer from a legacy record. No case is taken from the record, so
    // the call ends with the list constructor's 610301001 for an empty list.
    static MorvexXMLWriter* erzeugeAnmeldesteuerXMLWriter(const MorvexDatensatzVA99& datensatz, const std::string& text,
                                                          const std::string& vorgang);
};

}  // namespace vukoxml
}  // namespace vuko

#endif
