#pragma once
// The command identifiers of the main menu, the toolbars, the accelerators
// and the tray menu. The numbers are the program's resource identifiers;
// those from 57344 up are the class library's standard commands.

// ---- the main frame ----
inline constexpr int kCmdExit = 32823;
inline constexpr int kCmdOpenWindow = 32824; // tray
inline constexpr int kCmdHideWindow = 32829;
inline constexpr int kCmdProcessManager = 32906;
inline constexpr int kCmdHelpContents = 32857;
inline constexpr int kCmdHelp = 57670;        // F1
inline constexpr int kCmdDefaultHelp = 57671; // Shift+F1
inline constexpr int kCmdHelpSearch = 32859;
inline constexpr int kCmdHelpFinder = 57667;
// The main toolbar's drop-down button of the ratings.
inline constexpr int kCmdRatingsButton = 32952;

// ---- the application ----
inline constexpr int kCmdAbout = 32880;
inline constexpr int kCmdOptions = 32783;
inline constexpr int kCmdSources = 32782;
inline constexpr int kCmdFilters = 32809;
inline constexpr int kCmdExportPlanner = 32936;
inline constexpr int kCmdImportSettings = 32935;
inline constexpr int kCmdExportSettings = 32930;
inline constexpr int kCmdUpdateModules = 32819;
inline constexpr int kCmdUpdatePrograms = 32818;
inline constexpr int kCmdStartAllProcesses = 32815;
inline constexpr int kCmdStopAllProcesses = 32816;
inline constexpr int kCmdFind = 32828;
inline constexpr int kCmdFindNext = 32827;
inline constexpr int kCmdFindPrevious = 32850;
inline constexpr int kCmdImportFiles = 32853;
inline constexpr int kCmdMakerWebSite = 32881;
inline constexpr int kCmdExpandedProgramme = 32903; // F7
inline constexpr int kCmdCompactProgramme = 32904;  // F8
inline constexpr int kCmdCatalogueStatistics = 32933;
inline constexpr int kCmdPersonsEncyclopedia = 32907;   // view mode 1
inline constexpr int kCmdFilmsEncyclopedia = 32861;     // view mode 2
inline constexpr int kCmdCompaniesEncyclopedia = 32959; // view mode 3
inline constexpr int kCmdFestivalsEncyclopedia = 32863; // view mode 4
inline constexpr int kCmdFindInEncyclopedia = 32927;
inline constexpr int kCmdNextArticle = 32926;
inline constexpr int kCmdPreviousArticle = 32925;

// ---- the class library's file commands ----
inline constexpr int kCmdFileNew = 57600;
inline constexpr int kCmdFileOpen = 57601;
inline constexpr int kCmdFileSave = 57603;
inline constexpr int kCmdFileSaveAs = 57604;
inline constexpr int kCmdPrintSetup = 57606;
inline constexpr int kCmdFilePrint = 57609;
// The recent-file list: entry n (from 0) is kCmdRecentFile1 + n.
inline constexpr int kCmdRecentFile1 = 57616;
inline constexpr int kRecentFileCommands = 4;
inline constexpr int kCmdRecentFileLast = kCmdRecentFile1 + kRecentFileCommands - 1;

// ---- the document ----
inline constexpr int kCmdDeleteDubious = 32932;
inline constexpr int kCmdShiftBroadcast = 32931;
inline constexpr int kCmdAutoSelectDirector = 32878;
inline constexpr int kCmdAutoSelectFilm = 32877;
inline constexpr int kCmdAutoSelectTitle = 32914;
inline constexpr int kCmdChannels = 32779;
inline constexpr int kCmdLoadReviews = 32813;
inline constexpr int kCmdDossier = 32836;
inline constexpr int kCmdClearMark = 32810;
inline constexpr int kCmdMustSee = 32800;      // mark 1
inline constexpr int kCmdGoodProgramme = 32801; // mark 2
inline constexpr int kCmdFairProgramme = 32802; // mark 3
inline constexpr int kCmdSoSoProgramme = 32803; // mark 4
inline constexpr int kCmdDeleteAnnouncements = 32812;
inline constexpr int kCmdStopReviewSearch = 32814;
inline constexpr int kCmdAutoSelection = 32781;
inline constexpr int kCmdNextProgramme = 32837;
inline constexpr int kCmdPreviousProgramme = 32838;
inline constexpr int kCmdRateAutomatically = 32849;
inline constexpr int kCmdExport = 32855;
inline constexpr int kCmdStatistics = 32879;
inline constexpr int kCmdFindRepeats = 32908;
inline constexpr int kCmdAddBookmark = 32928;
inline constexpr int kCmdBookmarks = 32929;
inline constexpr int kCmdAddToCover = 32938;
inline constexpr int kCmdCoverWizard = 32937;

// The dates toolbar: the weekday buttons (not in weekday order), the two
// tabs of the tree and the two boxes, whose selection changes come as these
// commands.
inline constexpr int kCmdMonday = 32889;
inline constexpr int kCmdTuesday = 32890;
inline constexpr int kCmdWednesday = 32891;
inline constexpr int kCmdThursday = 32896;
inline constexpr int kCmdFriday = 32893;
inline constexpr int kCmdSaturday = 32897;
inline constexpr int kCmdSunday = 32895;
inline constexpr int kCmdNow = 32886;
inline constexpr int kCmdToday = 32887;
inline constexpr int kCmdWeekBox = 32888;
inline constexpr int kCmdChannelBox = 32898;

// The digit keys 0 to 9: kCmdDigitKey0 + n.
inline constexpr int kCmdDigitKey0 = 32839;
inline constexpr int kCmdDigitKey9 = 32848;
