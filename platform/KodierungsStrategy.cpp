/*
 * Maps an identifier to a newly allocated strategy object and keeps the name and identifier that a
 * concrete strategy hands up through the base constructor.
 */
#include "platform/KodierungsStrategy.h"

#include "platform/KodierungsStrategyBase64.h"

namespace vuko {
namespace vukoxml {

KodierungsStrategy* KodierungsStrategy::selectByID(ID strategyId) {
    if (strategyId == BASE64) {
        return new KodierungsStrategyBase64();
    }
    // An ID holding 2, say, ends here without an allocation.
    return nullptr;
}

KodierungsStrategy::KodierungsStrategy(const ID& strategyId, const std::string& strategyName)
    : name(strategyName), id(strategyId) {}

KodierungsStrategy::~KodierungsStrategy() {}

const std::string& KodierungsStrategy::getName() const { return name; }

KodierungsStrategy::ID KodierungsStrategy::getId() const { return id; }

}  // namespace vukoxml
}  // namespace vuko
