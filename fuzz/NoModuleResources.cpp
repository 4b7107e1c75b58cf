// The fuzz targets run without the module's string table: texts looked up in it are empty.
#include "resources/ModuleResources.h"

void RegisterModuleResources() {}
