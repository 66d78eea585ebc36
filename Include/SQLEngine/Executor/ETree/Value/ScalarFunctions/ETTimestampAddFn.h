#ifndef VIREO_SQLENGINE_ETTIMESTAMPADDFN_H
#define VIREO_SQLENGINE_ETTIMESTAMPADDFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTernaryFnT.h"
#include "Support/ZUZTimestamp.h"

namespace Vireo
{
namespace SQLEngine
{
    // TIMESTAMPADD(unit, count, timestamp): the timestamp moved by a signed
    // count of units. All three arguments are retrieved before any NULL
    // gives NULL; the unit is read on every row and matched without regard
    // to case, no match raising SE_ERR_INVALID_FIRST_ARG_FOR_TSADD (the
    // result's holder then holds the copied timestamp). The units carry
    // field by field into the next larger one, floor-wise for negative
    // counts; a month or a year step clamps a day past the new month's end
    // to it, and year 0 is skipped. A year outside -9999 ... 9999 raises
    // SE_ERR_SCALAR_FN_YEAR_RANGE_ERROR with that year, a sum or product
    // beyond 64 bits SE_ERR_SCALAR_FN_RANGE_ERROR "TIMESTAMPADD".
    class ETTimestampAddFn : public ETTernaryFnT<unsigned char, long long, Support::ZUZTimestamp>
    {
    public:
        ETTimestampAddFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                         Support::AutoPtr<ETValueList> in_arguments);

        ~ETTimestampAddFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        // The steps of the cascade; each works on io_timestamp with the carry
        // held in the count's own holder, which it overwrites with the carry
        // it hands on.
        void AdjustFraction(Support::ZUZTimestamp& io_timestamp);
        void AdjustSecond(Support::ZUZTimestamp& io_timestamp);
        void AdjustMinute(Support::ZUZTimestamp& io_timestamp);
        void AdjustHour(Support::ZUZTimestamp& io_timestamp);
        void AdjustDay(Support::ZUZTimestamp& io_timestamp);
        void AdjustMonth(Support::ZUZTimestamp& io_timestamp);
        void AdjustYear(Support::ZUZTimestamp& io_timestamp);
        void AddWeek(Support::ZUZTimestamp& io_timestamp);
        void AddQuarter(Support::ZUZTimestamp& io_timestamp);
    };
}
}

#endif
