#ifndef VUKOXML_PLATFORM_KODIERUNGSSTRATEGY_H
#define VUKOXML_PLATFORM_KODIERUNGSSTRATEGY_H

#include <istream>
#include <ostream>
#include <string>

namespace vuko {
namespace vukoxml {

// A transfer encoding that turns a byte stream into text that can travel inside an
// XML element.
class KodierungsStrategy {
public:
    // Identifiers of the strategies; only BASE64 has one. Any int value may be passed.
    enum ID : int { BASE64 = 1 };

    // A new strategy for the identifier (the caller deletes it), or null when none exists.
    static KodierungsStrategy* selectByID(ID id);

    KodierungsStrategy(const ID& id, const std::string& name);
    virtual ~KodierungsStrategy();

    // Encodes everything the input yields into the output; 0 or an error code.
    virtual int encode(std::istream& input, std::ostream& output) = 0;
    virtual int decode(std::istream& input, std::ostream& output) = 0;

    const std::string& getName() const;
    ID getId() const;

private:
    std::string name;
    ID id;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
