#ifndef VIREO_SQLENGINE_ETINSERTFN_H
#define VIREO_SQLENGINE_ETINSERTFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETQuaternaryFnT.h"
#include "Support/AutoArrayPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // INSERT(s, start, length, i): s with the length units from the clamped
    // 1-based start replaced by i; a start beyond s appends i.
    // StringT is std::string (narrow) or vireo_wstring (wide), the only members.
    template <typename StringT>
    class ETInsertFn : public ETQuaternaryFnT<unsigned char, int, int, unsigned char>
    {
    public:
        ETInsertFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                   Support::AutoPtr<ETValueList> in_arguments);

        ~ETInsertFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        // The narrow member's scratch for composing a row: grows to what a
        // row needs, never shrinks, and is kept across rows.
        Support::AutoArrayPtr<unsigned char> m_resultBuffer;
    };
}
}

#endif
