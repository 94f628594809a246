#ifndef VUKOXML_INPUT_TYPE_T_H
#define VUKOXML_INPUT_TYPE_T_H

namespace vuko {
namespace xml {

// What the caller says about the layout of an income-tax return. INPUT_TYPE_NDS (2) puts the
// NDS reader ahead of the MDS reader; INPUT_TYPE_MDS (1) reads with the MDS reader alone;
// INPUT_TYPE_UNBEKANNT (0) lets the reading entry tell the two apart by the payload: a
// Vordruck (or the older NDSV/NDSD layout) reads as INPUT_TYPE_NDS, a Feld or Usb directly in
// the declaration as INPUT_TYPE_MDS. A return whose payload shows neither is read as MDS, and
// a refusal then says which input type to give. Other procedures ignore the input type.
enum input_type_t { INPUT_TYPE_UNBEKANNT = 0, INPUT_TYPE_MDS = 1, INPUT_TYPE_NDS = 2 };

}  // namespace xml
}  // namespace vuko

#endif
