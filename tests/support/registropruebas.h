#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Every test class of a folder lives in one program; each is still its own QtTest
// case, run alone by CTest as "<program> <file name>" (for example
// "pruebas_common tst_numeracion"). A test file registers its class with
// VELTRANO_PRUEBA at the end, in place of QTEST_MAIN.
using FabricaPrueba = std::function<std::unique_ptr<QObject>()>;

bool RegistrarPrueba(const char *archivo, FabricaPrueba fabrica);

#define VELTRANO_PRUEBA(Clase) \
    static const bool veltranoPruebaRegistrada_##Clase = RegistrarPrueba( \
        __FILE__, [] { return std::unique_ptr<QObject>(new Clase); });
