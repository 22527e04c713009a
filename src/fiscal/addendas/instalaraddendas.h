#pragma once

// Installs the customers' addenda into the issue of the fiscal documents.
void InstalarAddendasFiscales();
