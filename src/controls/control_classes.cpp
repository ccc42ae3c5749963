/*
 * Registers the three control classes, leaving earlier ones registered when a later one fails, and
 * unregisters them in the reverse order.
 */
#include "controls/control_classes.h"

#include "controls/animicon.h"
#include "controls/xlistbox.h"
#include "controls/xspinbtn.h"

int RegisterControlClasses(HINSTANCE instance) {
  return RegisterAnimIconClass(instance) && RegisterXListBoxClass(instance) &&
         RegisterSpinButtonClass(instance);
}

void UnregisterControlClasses(HINSTANCE instance) {
  UnregisterSpinButtonClass(instance);
  UnregisterXListBoxClass(instance);
  UnregisterAnimIconClass(instance);
}
