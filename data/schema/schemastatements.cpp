/*
 * Reduces the program schema's statements to their texts: those after a layout version, or all of
 * them.
 */
#include "schemastatements.h"

#include "schemamodel.h"

QStringList statementsAfterVersion(int version) {
    QStringList texts;
    for (const SchemaStatement &statement : SchemaModel::program().statementsAfterVersion(version))
        texts << statement.text;
    return texts;
}

QStringList schemaStatements() {
    return statementsAfterVersion(0);
}
