#include "instalarventas.h"

void InstalarVentas()
{}
