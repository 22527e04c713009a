#pragma once

// Registers the quotation and order windows and their lists by name.
void InstalarCotizaciones();
