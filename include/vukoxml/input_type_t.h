#ifndef VUKOXML_INPUT_TYPE_T_H
#define VUKOXML_INPUT_TYPE_T_H

namespace vuko {
namespace xml {

// What the caller says about the layout of its input. The reading entry distinguishes only
// INPUT_TYPE_NDS (2), which puts the NDS income-tax reader ahead of the MDS reader.
enum input_type_t { INPUT_TYPE_UNBEKANNT = 0, INPUT_TYPE_MDS = 1, INPUT_TYPE_NDS = 2 };

}  // namespace xml
}  // namespace vuko

#endif
