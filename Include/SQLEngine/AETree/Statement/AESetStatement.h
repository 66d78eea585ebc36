#ifndef VIREO_SQLENGINE_AESETSTATEMENT_H
#define VIREO_SQLENGINE_AESETSTATEMENT_H

#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // The common base of SET CATALOG and SET SCHEMA; no builder makes one.
    class AESetStatement : public AERowCountStatement
    {
    public:
        ~AESetStatement() override;

        // Validates the subclass's children.
        void Validate() override;

    protected:
        AESetStatement();
    };
}
}

#endif
