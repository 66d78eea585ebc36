#ifndef VIREO_SQLENGINE_RUREXTALIASGETTER_H
#define VIREO_SQLENGINE_RUREXTALIASGETTER_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueExpr;

    // The alias under which a projected value is named: the name of the
    // rename directly above it. A rename directly under a rename fails the
    // assertion.
    class RURExtAliasGetter
    {
    public:
        explicit RURExtAliasGetter(AEValueExpr* in_expr);

        // The alias, living as long as the getter; null (not an empty
        // string) when the value has none.
        const Support::vireo_wstring* Get() const
        {
            return m_hasAlias ? &m_alias : nullptr;
        }

    private:
        RURExtAliasGetter(const RURExtAliasGetter&) = delete;
        RURExtAliasGetter& operator=(const RURExtAliasGetter&) = delete;

        bool m_hasAlias;
        Support::vireo_wstring m_alias;
    };
}
}

#endif
