#ifndef VUKOBASIS_STEUERFALLLISTE_H
#define VUKOBASIS_STEUERFALLLISTE_H

#include <cstddef>
#include <string>
#include <vector>

#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace data {

// A list of tax cases that owns them; null entries are allowed.
class VUKOBASIS_EXPORT SteuerfallListe {
public:
    typedef std::vector<VUkOSteuerFallBase*>::iterator iterator;
    typedef std::vector<VUkOSteuerFallBase*>::const_iterator const_iterator;

    SteuerfallListe();
    explicit SteuerfallListe(const std::string& verfahren);
    virtual ~SteuerfallListe();  // deletes every case
    SteuerfallListe(const SteuerfallListe&) = delete;
    SteuerfallListe& operator=(const SteuerfallListe&) = delete;

    // Takes ownership.
    void add(VUkOSteuerFallBase* fall);
    std::size_t size() const { return faelle.size(); }
    // Deletes every case and empties the list.
    void clear();

    iterator begin() { return faelle.begin(); }
    iterator end() { return faelle.end(); }
    const_iterator begin() const { return faelle.begin(); }
    const_iterator end() const { return faelle.end(); }

    std::string verfahren;

private:
    std::vector<VUkOSteuerFallBase*> faelle;
};

}  // namespace data
}  // namespace vuko

#endif
