#pragma once

// The stock of every product rebuilt by one statement written by hand: every
// movement as (product, warehouse, quantity), summed per product into the
// five columns. The reference the rebuild and the stock maintenance run are
// compared with (bracketed names: run it through BaseDatos::traducir).
extern const char *const kSentenciaExistenciasUnica;
