#ifndef VIREO_SQLENGINE_ETREPLACEFN_H
#define VIREO_SQLENGINE_ETREPLACEFN_H

#include <string>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTernaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // REPLACE(s, f, r): every f in s replaced by r, scanning left to right
    // without overlap or rescanning; an empty f leaves s unchanged.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETReplaceFn : public ETTernaryFnT<unsigned char, unsigned char, unsigned char>
    {
    public:
        ETReplaceFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                    Support::AutoPtr<ETValueList> in_arguments);

        ~ETReplaceFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        // The narrow result, its room kept from row to row.
        std::string m_result;
    };
}
}

#endif
