/*
 * Sends HTTP requests through one libcurl easy handle that lives as long as the client. The
 * constructor sets the options that hold for every request (TLS, proxy, redirects, cookies);
 * DoMakeHttpRequest then adds the URL, method, headers, body and time limits, runs the transfer
 * and takes its own pointers off the handle again. Body and header bytes reach the response
 * through WriteDataCallback. A failed transfer becomes a connection error whose text FailureText
 * builds, with HostOf reducing the URL to host and port.
 */
#include "DriverIamSupport/IAMCurlHttpClient.h"

#include <aws/core/client/CallDeadline.h>
#include <aws/core/http/HttpTypes.h>
#include <aws/core/http/curl/CurlTransferLimits.h>
#include <curl/curl.h>

#include <memory>

#include "DriverIamSupport/IAMUtils.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        // A process-wide constant built at load.
        const std::string DEFAULT_USER_AGENT = "curl/7.74.0";
        constexpr long MAX_REDIRECTS = 50;
        // Redirects never lead away from TLS.
        constexpr const char* REDIRECT_PROTOCOLS = "https";
        // Any other followRedirects value leaves libcurl's default, which is to hand back the
        // redirect response itself.
        constexpr std::int32_t FOLLOW_ALWAYS = 1;
        constexpr const char* RUN_OUT_TEXT = "the connect's time limit ran out";

        // Appends what libcurl delivers to the text it is handed. Never throws
        // into libcurl: a piece it cannot take ends the transfer with a write
        // error.
        size_t WriteDataCallback(char* in_data, size_t in_size, size_t in_count, void* io_target)
        {
            const size_t length = in_size * in_count;
            if (nullptr == io_target)
            {
                // Claiming the full length tells libcurl the data was taken, so it is dropped
                // without failing the transfer.
                return length;
            }
            try
            {
                static_cast<std::string*>(io_target)->append(in_data, length);
                return length;
            }
            catch (...)
            {
                return 0;
            }
        }

        // "host:port" of a URL, for a failure's text: the rest of it may
        // carry what a sign-in must not show (a token in the query, a user).
        std::string HostOf(const char* in_url)
        {
            std::string host;
            CURLU* const url = curl_url();
            if ((nullptr == url) || (nullptr == in_url) || (CURLUE_OK != curl_url_set(url, CURLUPART_URL, in_url, 0)))
            {
                // Cleanup accepts null, so this one exit serves a failed allocation as well as a
                // URL that doesn't parse.
                curl_url_cleanup(url);
                return host;
            }
            char* part = nullptr;
            if (CURLUE_OK == curl_url_get(url, CURLUPART_HOST, &part, 0))
            {
                host = part;
                curl_free(part);
                part = nullptr;
                // CURLU_DEFAULT_PORT fills in the scheme's port when the URL names none, so an
                // https URL without a port gives a text ending in ":443".
                if (CURLUE_OK == curl_url_get(url, CURLUPART_PORT, &part, CURLU_DEFAULT_PORT))
                {
                    host = host + ":" + part;
                    curl_free(part);
                }
            }
            curl_url_cleanup(url);
            return host;
        }

        // Why a transfer failed, the host it failed at first.
        std::string FailureText(CURL* in_curl, CURLcode in_result, const Aws::Http::CurlTransferLimits& in_limits,
                                const char* in_errorText)
        {
            // Causes are tried from the most specific to the most general: the connect's deadline,
            // the silence and speed limits, the connect time-out, then libcurl's own text. A
            // deadline can show up as a plain libcurl time-out, so testing it later could blame
            // the wrong limit.
            std::string reason;
            curl_off_t pretransfer = 0;
            if (in_limits.IsDeadlineReached(CURLE_OPERATION_TIMEDOUT == in_result))
            {
                reason = RUN_OUT_TEXT;
            }
            else if (in_limits.IsSilenceTimedOut() || in_limits.IsTooSlow())
            {
                reason = in_limits.LimitText();
            }
            else if ((CURLE_OPERATION_TIMEDOUT == in_result) && (0 < in_limits.ConnectLimitMs()) &&
                     (CURLE_OK == curl_easy_getinfo(in_curl, CURLINFO_PRETRANSFER_TIME_T, &pretransfer)) &&
                     (0 == pretransfer))
            {
                // A pre-transfer time of zero means libcurl never got as far as sending, so the
                // time-out fell in the connection phase.
                reason = "No connection within " + std::to_string(in_limits.ConnectLimitMs()) +
                         " ms (the connect time-out)";
            }
            else
            {
                // The error buffer stays empty when libcurl has no detail to add; the generic text
                // for the code then stands in.
                reason = ('\0' != in_errorText[0]) ? in_errorText : curl_easy_strerror(in_result);
            }
            char* url = nullptr;
            // The effective URL is the last one used, so after a redirect the text names the host
            // that really failed.
            curl_easy_getinfo(in_curl, CURLINFO_EFFECTIVE_URL, &url);
            const std::string host = HostOf(url);
            return host.empty() ? reason : host + ": " + reason;
        }

        // Lets unique_ptr free the whole header list on each way out, exceptions included.
        struct HeaderListFree
        {
            void operator()(curl_slist* in_list) const
            {
                curl_slist_free_all(in_list);
            }
        };
    }

    IAMCurlHttpClient::IAMCurlHttpClient(const HttpClientConfig& in_config) :
        m_curl(curl_easy_init()),
        m_userAgent(in_config.userAgent),
        m_caPath(in_config.caPath),
        m_caFile(in_config.caFile),
        m_verifySSL(in_config.verifySSL),
        m_followRedirects(FOLLOW_ALWAYS == in_config.followRedirects),
        m_isProxySet(!in_config.proxyHost.empty()),
        m_proxyUserName(vireo_wstring::CreateFromUTF8(in_config.proxyUserName)),
        m_proxyPassword(vireo_wstring::CreateFromUTF8(in_config.proxyPassword)),
        m_proxyHost(vireo_wstring::CreateFromUTF8(in_config.proxyHost)),
        m_proxyPort(in_config.proxyPort),
        m_nonProxyHosts(in_config.nonProxyHosts),
        m_deadline(in_config.deadline),
        m_connectTimeoutMs(in_config.connectTimeoutMs),
        m_requestTimeoutMs(in_config.requestTimeoutMs)
    {
        if (nullptr == m_curl)
        {
            IAMUtils::ThrowConnectionError("Failed to initialize CurlHttpClient.");
        }
        try
        {
            ApplyOptions();
        }
        catch (...)
        {
            // The destructor doesn't run for an object whose constructor throws, so the handle has
            // to be freed here.
            curl_easy_cleanup(static_cast<CURL*>(m_curl));
            throw;
        }
    }

    IAMCurlHttpClient::~IAMCurlHttpClient()
    {
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
    }

    // Runs once, from the constructor. The options stay on the handle, so each later request
    // inherits them.
    void IAMCurlHttpClient::ApplyOptions()
    {
        CURL* const curl = static_cast<CURL*>(m_curl);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, (m_userAgent.empty() ? DEFAULT_USER_AGENT : m_userAgent).c_str());
        if (!m_caPath.empty())
        {
            curl_easy_setopt(curl, CURLOPT_CAPATH, m_caPath.c_str());
        }
        if (m_caFile.empty())
        {
            m_caFile = IAMUtils::GetDefaultCaFile().GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
        }
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_caFile.c_str());
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, m_verifySSL ? 1L : 0L);
        // 2 makes libcurl check that the certificate names the host; 0 skips that check, along
        // with the chain check above.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, m_verifySSL ? 2L : 0L);
        if (0 != m_nonProxyHosts.GetLength())
        {
            std::string noProxy;
            for (size_t i = 0; i < m_nonProxyHosts.GetLength(); ++i)
            {
                // Builds the comma-separated list libcurl expects: hosts "a" and "b" become "a,b".
                noProxy += (0 == i) ? m_nonProxyHosts[i] : "," + m_nonProxyHosts[i];
            }
            // libcurl copies string options.
            curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
        }
        if (m_followRedirects)
        {
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, REDIRECT_PROTOCOLS);
            // Credentials never follow a redirect to another host.
            curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
        }
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
        // A time-out must not raise a signal in the application's process.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // This is the lowest version accepted; newer ones can still be negotiated.
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        // The cookie engine on, with no file to read: cookies live in memory
        // for the client's requests.
        curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
        if (m_isProxySet)
        {
            // The scheme describes the hop to the proxy only; https targets are tunnelled through
            // it with CONNECT.
            const std::string proxy = "http://" + m_proxyHost.GetAsUTF8();
            curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
            curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(m_proxyPort));
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, m_proxyUserName.GetAsUTF8().c_str());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, m_proxyPassword.GetAsUTF8().c_str());
        }
        else
        {
            // Not even a proxy named by the environment.
            curl_easy_setopt(curl, CURLOPT_PROXY, "");
        }
    }

    // Works on the shared handle although it is const, so two threads must not use one client at
    // the same time. An HTTP error status is an ordinary return, for the caller to check; only a
    // request that can't be sent or completed throws.
    HttpResponse IAMCurlHttpClient::DoMakeHttpRequest(const std::string& in_url, Aws::Http::HttpMethod in_method,
                                                      const std::map<std::string, std::string>& in_headers,
                                                      const std::string& in_body) const
    {
        CURL* const curl = static_cast<CURL*>(m_curl);
        // Whatever reached the headers, no line of the text's making goes out.
        const std::string unwritable = Aws::Http::UnwritableHeader(in_headers, m_userAgent);
        if (!unwritable.empty())
        {
            IAMUtils::ThrowConnectionError("The request to " + HostOf(in_url.c_str()) + " was not sent: " + unwritable);
        }
        // Read once: the transfer ends at the deadline, connection phase
        // included.
        const long left = m_deadline ? m_deadline->RemainingMs() : -1;
        // -1 stands for no deadline, so only a deadline with nothing left stops the request before
        // it is sent.
        if (0 == left)
        {
            IAMUtils::ThrowConnectionError("Failed to authenticate server: " + HostOf(in_url.c_str()) + ": " +
                                           RUN_OUT_TEXT);
        }
        Aws::Http::CurlTransferLimits limits(curl, m_connectTimeoutMs, m_requestTimeoutMs, left);
        limits.Install();
        if (Aws::Http::HttpMethod::HTTP_POST == in_method)
        {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // Not copied: in_body outlives the transfer.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, in_body.data());
            // With an explicit size libcurl doesn't look for a terminating null, so a body
            // containing zero bytes goes out whole.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(in_body.size()));
        }
        else
        {
            // Also undoes the POST mode an earlier request left on the handle. Every method other
            // than POST is sent as GET.
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(curl, CURLOPT_URL, in_url.c_str());

        std::unique_ptr<curl_slist, HeaderListFree> headerList;
        for (const auto& header : in_headers)
        {
            const std::string line = header.first + ": " + header.second;
            curl_slist* const appended = curl_slist_append(headerList.get(), line.c_str());
            if (nullptr == appended)
            {
                throw std::bad_alloc();
            }
            // curl_slist_append returns the head of the same list, so the old pointer must be
            // released first: a plain reset would free the list it is about to hold. If the append
            // fails, the old list is still owned and the throw frees it.
            headerList.release();
            headerList.reset(appended);
        }
        // Null for no headers, which also drops those of an earlier request.
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

        HttpResponse response;
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteDataCallback);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.m_body);
        // No header callback is set, so libcurl passes header lines to WriteDataCallback with this
        // target. When redirects are followed, the headers of each response on the way are
        // collected, not only the last.
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.m_header);
        // Zeroed so that FailureText can tell an unused buffer from a message.
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

        const CURLcode result = curl_easy_perform(curl);
        // Nothing of this request stays pointed at once it returns.
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, static_cast<void*>(nullptr));
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, static_cast<void*>(nullptr));
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
        limits.Remove();
        if (CURLE_OK != result)
        {
            if (limits.IsDeadlineReached(CURLE_OPERATION_TIMEDOUT == result))
            {
                // The connect's limit ended it, whichever of libcurl's limits
                // it shortened: for the connect, that is its time-out, though
                // the clock may be a hair short of it.
                m_deadline->MarkRunOut();
            }
            IAMUtils::ThrowConnectionError("Failed to authenticate server: " +
                                           FailureText(curl, result, limits, errorText));
        }
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.m_responseCode = static_cast<std::uint16_t>(status & 0xFFFF);
        return response;
    }
}
}
