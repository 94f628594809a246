#ifndef VUKOBASIS_FELDSCHLUESSEL_H
#define VUKOBASIS_FELDSCHLUESSEL_H

#include <string>

#include "vukobasis/vukobasis_export.h"

// The key of one field value of a tax case: (index, name, mzi, vordruckIndex).
// - index: 0 and -1 both mean "none"; the readers and writers keep the Untersachbereich here;
// - name: the field number (Kennzahl) or a field name such as "MANDANT_NAME";
// - mzi: the index of the value within a multi-line field;
// - vordruckIndex: the running number of the form instance (lfdNr).
// Constructor, equality and destructor are the XML module's inline members
// (vukoxml/FeldSchluesselMembers.h); toString is the basis library's own.
class VUKOBASIS_EXPORT FeldSchluessel {
public:
    FeldSchluessel(int index, const std::string& name, int mzi, int vordruckIndex);
    FeldSchluessel(const FeldSchluessel&) = default;
    FeldSchluessel(FeldSchluessel&&) = default;
    FeldSchluessel& operator=(const FeldSchluessel&) = default;
    FeldSchluessel& operator=(FeldSchluessel&&) = default;
    virtual ~FeldSchluessel();
    virtual bool operator==(const FeldSchluessel& other) const;
    virtual bool operator!=(const FeldSchluessel& other) const;

    // "FeldSchluessel(index,name,mzi,vordruckIndex)"
    std::string toString() const;

    int getIndex() const { return index; }
    const std::string& getName() const { return name; }
    int getMzi() const { return mzi; }
    int getVordruckIndex() const { return vordruckIndex; }

    int index;
    std::string name;
    int mzi;
    int vordruckIndex;
};

#include "vukoxml/FeldSchluesselMembers.h"

#endif
