#pragma once

// Fills the paths of entorno().carpetas from the data root and the company's
// RFC, and creates every folder of the data tree that is missing. Answers false
// after a failure, which has then been shown and logged.
bool CrearCarpetas();
