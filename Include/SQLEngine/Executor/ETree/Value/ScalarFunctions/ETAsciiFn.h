#ifndef VIREO_SQLENGINE_ETASCIIFN_H
#define VIREO_SQLENGINE_ETASCIIFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // ASCII(s): the code of the first character as INTEGER; the empty string
    // gives NULL. Narrow: the first byte, unsigned. Wide: the first code point,
    // 63 ('?') for any code point of 256 or more.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETAsciiFn : public ETUnaryFnT<unsigned char>
    {
    public:
        ETAsciiFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments);

        ~ETAsciiFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
