#include "instalarfiscal.h"

void InstalarFiscal()
{}
