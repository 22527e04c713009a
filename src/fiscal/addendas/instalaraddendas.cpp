/*
 * Connects the AXXA hook of the invoice issue to the Interfactura builder, reading the schema
 * location from the installation settings at each call.
 */
#include "fiscal/addendas/instalaraddendas.h"

#include "fiscal/addendas/addendainterfactura.h"
#include "fiscal/documento/addendaaxxa.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/xml/documentoxml.h"

void InstalarAddendasFiscales()
{
    FijarGanchoAddendaAxxa([](const BaseDatos &bd, const QString &clave, NodoXml &raiz) {
        AgregarAddendaInterfactura(bd, clave, raiz, ConfiguracionInstalacion::valor(kEsquemaInterfactura));
    });
}
