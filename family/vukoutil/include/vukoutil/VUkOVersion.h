#ifndef VUKOUTIL_VUKOVERSION_H
#define VUKOUTIL_VUKOVERSION_H

#include <string>

#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace vukoutil {

// Version of the family's product, its parts joined by ", " (for example "17, 4, 6, 64001").
class VUKOUTIL_EXPORT VUkOVersion {
public:
    VUkOVersion(int major, int minor, int patch, int build);
    virtual ~VUkOVersion();
    std::string toString() const;

    // A new object that the caller deletes.
    static VUkOVersion* getProduktVersion();

private:
    int major_;
    int minor_;
    int patch_;
    int build_;
};

}  // namespace vukoutil
}  // namespace vuko

#endif
