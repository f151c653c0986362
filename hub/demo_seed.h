// The demo data beyond the accounts, made through the hub's own rules so that its notifications are real events.
#pragma once

class AcademyApi;
class HelpdeskApi;
class HubContext;
class MeetingApi;

namespace DemoSeed {

// Seeds once per data folder.
void seedIfEmpty(HubContext& context, HelpdeskApi& helpdesk, AcademyApi& academy, MeetingApi& meetings);

// Gives the staff account count more requests in every state, the last with 20 photos attached: a
// load for the benchmarks.
void addBulkRequests(HubContext& context, HelpdeskApi& helpdesk, int count);
// Adds count applications open to every role, of both launch kinds: a load for the benchmarks.
void addBulkApps(HubContext& context, int count);

} // namespace DemoSeed
