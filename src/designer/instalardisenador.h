#pragma once

// Hands the main window the format designer, "FrmReporte".
void InstalarDisenador();
