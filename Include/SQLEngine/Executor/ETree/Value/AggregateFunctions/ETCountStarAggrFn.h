#ifndef VIREO_SQLENGINE_ETCOUNTSTARAGGRFN_H
#define VIREO_SQLENGINE_ETCOUNTSTARAGGRFN_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // COUNT(*) as a value node with a counter of its own: Reset starts at 0,
    // each Update counts a row, RetrieveData gives the 64-bit count (never
    // NULL).
    class ETCountStarAggrFn : public ETValueExpr
    {
    public:
        ETCountStarAggrFn();

        ~ETCountStarAggrFn() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        // Always SEInvalidOperationException ("GetChild").
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETCountStarAggrFn".
        Support::vireo_wstring GetLogString() const override;

        // Nothing to open or close; open.
        void Close() override;
        bool IsOpen() const override;
        void Open() override;

        void Reset() override;

        // Writes the count into the request's 8-byte buffer; false.
        bool RetrieveData(Support::DataRequest& io_request) override;

        void Update() override;

    private:
        vireo_uint64 m_count;
    };
}
}

#endif
