#include "vukobasis/standin/Echtfall.h"
#include "vukobasis/standin/SharedLibVersionInfo.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/SteuerFallFeldWerteIterator.h"

#include "vukobasis/Bundesland.h"
#include "vukobasis/Echtfall.h"
#include "vukobasis/MTID.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/SharedLibVersionInfo.h"
#include "vukobasis/Steuernummernpruefung.h"
#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukobasis/VUkOMasterDatenService.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/getVerfahrenFromString.h"
#include "vukobasis/standin/Bundesland.h"
#include "vukobasis/standin/MTID.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukobasis/standin/Steuernummernpruefung.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/VUkOMasterDatenService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOSteuerFallFactory.h"
#include "vukobasis/standin/VUkOUfaVzDatenService.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukobasis/standin/getVerfahrenFromString.h"

namespace vuko {
namespace standin {

void resetAll() {
    // This reset and resetDatensatzReader leave their counts of created and deleted objects
    // running, so a test compares counts before and after instead of expecting 0.
    resetUfaVzDaten();
    resetXPathMapping();
    resetDatensatzReader();
    resetVerfahrenAbbildung();
    resetVersionInfo();
    setMasterDatenServiceNull(false);
    vuko::standin::resetFactory();
    vuko::standin::resetSecurityProvider();
    vuko::standin::resetBundesland();
    vuko::standin::resetMtid();
    setEchtfallRegel(nullptr);
    resetSteuernummernpruefung();
    // The last two are plain switches that start as true, so setting them to true is their reset.
    vuko::standin::setAufrufeAufzeichnen(true);
    vuko::standin::setVordruckwechselMelden(true);
}

}  // namespace standin
}  // namespace vuko
