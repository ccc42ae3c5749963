#include "controls/control_classes.h"

#include "controls/animicon.h"
#include "controls/xlistbox.h"

int RegisterControlClasses(HINSTANCE instance) {
  return RegisterAnimIconClass(instance) && RegisterXListBoxClass(instance);
}

void UnregisterControlClasses(HINSTANCE instance) {
  UnregisterXListBoxClass(instance);
  UnregisterAnimIconClass(instance);
}
