// Replaced by the tax-case model.
namespace vuko { namespace vukobasis { int placeholder() { return 0; } } }
