#ifndef VIREO_SQLENGINE_AEROWCOUNTSTATEMENT_H
#define VIREO_SQLENGINE_AEROWCOUNTSTATEMENT_H

#include "SQLEngine/AETree/Statement/AEStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the statements whose result is a row count: the
    // data-changing and DDL statements, GRANT, REVOKE and SET.
    class AERowCountStatement : public AEStatement
    {
    public:
        ~AERowCountStatement() override;

        AERowCountStatement* GetAsRowCountStatement() override;
        const AERowCountStatement* GetAsRowCountStatement() const override;

    protected:
        AERowCountStatement();
        AERowCountStatement(const AERowCountStatement& in_other);
    };
}
}

#endif
