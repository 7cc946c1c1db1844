<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da_DK">
<context>
    <name>Captions</name>
    <message>
        <source>Name</source>
        <translation>Navn</translation>
    </message>
    <message>
        <source>Odometer</source>
        <translation>Km-tæller</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Længde</translation>
    </message>
    <message>
        <source>Model:  Orvane</source>
        <translation>Model:  Orvane</translation>
    </message>
    <message>
        <source>Version:  </source>
        <translation>Version:  </translation>
    </message>
    <message>
        <source>Serial No:  </source>
        <translation>Serienr.:  </translation>
    </message>
    <message>
        <source>Manufacture Date:  </source>
        <translation>Produktionsdato:  </translation>
    </message>
    <message>
        <source>Owner:  </source>
        <translation>Ejer:  </translation>
    </message>
    <message>
        <source>Language:  </source>
        <translation>Sprog:  </translation>
    </message>
    <message>
        <source>Speed:  KMH</source>
        <translation>Hastighed:  km/t</translation>
    </message>
    <message>
        <source>Speed:  MPH</source>
        <translation>Hastighed:  mph</translation>
    </message>
    <message>
        <source>Clock:  24 hour</source>
        <translation>Ur:  24 timer</translation>
    </message>
    <message>
        <source>Clock:  12 hour</source>
        <translation>Ur:  12 timer</translation>
    </message>
    <message>
        <source>Multistart:  on</source>
        <translation>Multistart:  til</translation>
    </message>
    <message>
        <source>Multistart:  off</source>
        <translation>Multistart:  fra</translation>
    </message>
    <message>
        <source>Temperature:  Celsius</source>
        <translation>Temperatur:  Celsius</translation>
    </message>
    <message>
        <source>Temperature:  Fahrenheit</source>
        <translation>Temperatur:  Fahrenheit</translation>
    </message>
    <message>
        <source>Beeper:  on</source>
        <translation>Biplyd:  til</translation>
    </message>
    <message>
        <source>Beeper:  off</source>
        <translation>Biplyd:  fra</translation>
    </message>
    <message>
        <source>LED feedback:  on</source>
        <translation>LED-signal:  til</translation>
    </message>
    <message>
        <source>LED feedback:  off</source>
        <translation>LED-signal:  fra</translation>
    </message>
    <message>
        <source>Session </source>
        <translation>Session </translation>
    </message>
    <message>
        <source>Orvane Info</source>
        <translation>Orvane-info</translation>
    </message>
    <message>
        <source>Drivers</source>
        <translation>Kørere</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Baner</translation>
    </message>
    <message>
        <source>Session Info</source>
        <translation>Sessionsinfo</translation>
    </message>
</context>
<context>
    <name>ClubLibrary</name>
    <message>
        <source>The club library&apos;s address holds a password: leave it out and give it through ~/.pgpass, the PGPASSWORD variable or a service file (pg_service.conf), where libpq finds it</source>
        <translation>Klubbibliotekets adresse indeholder en adgangskode: udelad den, og angiv den i ~/.pgpass, variablen PGPASSWORD eller en tjenestefil (pg_service.conf), hvor libpq finder den</translation>
    </message>
    <message>
        <source>The club library %1 refused the login: the password is wrong or missing. Give it through ~/.pgpass, the PGPASSWORD variable or a service file (%2)</source>
        <translation>Klubbiblioteket %1 afviste login: adgangskoden er forkert eller mangler. Angiv den i ~/.pgpass, variablen PGPASSWORD eller en tjenestefil (%2)</translation>
    </message>
    <message>
        <source>Cannot reach the club library %1: nothing accepts connections there; is the PostgreSQL server running? (%2)</source>
        <translation>Klubbiblioteket %1 kan ikke nås: intet modtager forbindelser dér; kører PostgreSQL-serveren? (%2)</translation>
    </message>
    <message>
        <source>The club library %1 is not there: %2. Ask whoever runs the server to create the database.</source>
        <translation>Klubbiblioteket %1 findes ikke: %2. Bed den, der driver serveren, om at oprette databasen.</translation>
    </message>
    <message>
        <source>Cannot connect to the club library %1: %2</source>
        <translation>Der kan ikke oprettes forbindelse til klubbiblioteket %1: %2</translation>
    </message>
    <message>
        <source>The connection to the club library %1 was lost: what was being stored is not (%2). Try again when the server is back.</source>
        <translation>Forbindelsen til klubbiblioteket %1 blev afbrudt: det, der var ved at blive gemt, er ikke gemt (%2). Prøv igen, når serveren er tilbage.</translation>
    </message>
    <message>
        <source>Club library error: %1</source>
        <translation>Fejl i klubbiblioteket: %1</translation>
    </message>
    <message>
        <source>The club library&apos;s address %1 cannot be read: %2</source>
        <translation>Klubbibliotekets adresse %1 kan ikke læses: %2</translation>
    </message>
    <message>
        <source>Club library error: a stored block cannot be read</source>
        <translation>Fejl i klubbiblioteket: en gemt blok kan ikke læses</translation>
    </message>
    <message>
        <source>The club library needs libpq (Debian package libpq5), which could not be loaded: %1</source>
        <translation>Klubbiblioteket kræver libpq (Debian-pakken libpq5), som ikke kunne indlæses: %1</translation>
    </message>
</context>
<context>
    <name>DeviceMessages</name>
    <message>
        <source>Your &lt;B&gt;TRENVIK&lt;/B&gt; Orvane is plugged in and ready to use</source>
        <translation>Din &lt;B&gt;TRENVIK&lt;/B&gt; Orvane er tilsluttet og klar til brug</translation>
    </message>
    <message>
        <source>The &lt;B&gt;TRENVIK&lt;/B&gt; Orvane is unplugged!</source>
        <translation>&lt;B&gt;TRENVIK&lt;/B&gt; Orvane er koblet fra!</translation>
    </message>
    <message>
        <source>Wating for data ...</source>
        <translation>Venter på data ...</translation>
    </message>
    <message>
        <source>Receiving data from Orvane</source>
        <translation>Modtager data fra Orvane</translation>
    </message>
    <message>
        <source>Transfer complete</source>
        <translation>Overførslen er fuldført</translation>
    </message>
    <message>
        <source>The timer did not answer</source>
        <translation>Timeren svarede ikke</translation>
    </message>
    <message>
        <source>The received data could not be written: %1</source>
        <translation>De modtagne data kunne ikke gemmes: %1</translation>
    </message>
    <message>
        <source>The timer was pulled out during the upload: %1 of %2 bytes were sent. Send it again once the timer is back</source>
        <translation>Timeren blev taget ud under afsendelsen: %1 af %2 bytes blev sendt. Send igen, når timeren er tilsluttet igen</translation>
    </message>
    <message>
        <source> bytes</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source>The timer was pulled out during the transfer: %1 of %2 bytes arrived. They are kept in %3, with a log in %4</source>
        <translation>Timeren blev taget ud under overførslen: %1 af %2 bytes nåede frem. De er gemt i %3 med en log i %4</translation>
    </message>
    <message>
        <source>The timer stopped sending before its image was whole: %1 of %2 bytes arrived. They are kept in %3, with a log in %4</source>
        <translation>Timeren holdt op med at sende, før hele hukommelsen var overført: %1 af %2 bytes nåede frem. De er gemt i %3 med en log i %4</translation>
    </message>
    <message>
        <source>The timer sent more than an image: %1 of %2 bytes arrived. They are kept in %3, with a log in %4</source>
        <translation>Timeren sendte mere end en hel hukommelse: %1 af %2 bytes nåede frem. De er gemt i %3 med en log i %4</translation>
    </message>
    <message>
        <source>A TRENVIK timer (USB %1, bus %2 device %3) is attached, but this user may not open it. Copy %4 to %5, run &quot;%6&quot;, then plug the timer in again.</source>
        <translation>En TRENVIK-timer (USB %1, bus %2, enhed %3) er tilsluttet, men denne bruger må ikke åbne den. Kopiér %4 til %5, kør &quot;%6&quot;, og tilslut så timeren igen.</translation>
    </message>
    <message>
        <source>The transfer was stopped: %1 of %2 bytes arrived. They are kept in %3, with a log in %4</source>
        <translation>Overførslen blev stoppet: %1 af %2 bytes nåede frem. De er gemt i %3 med en log i %4</translation>
    </message>
    <message>
        <source>The timer could not be opened; nothing was sent</source>
        <translation>Timeren kunne ikke åbnes; intet blev sendt</translation>
    </message>
    <message>
        <source>The attached timer did not say which model it is; nothing was sent. Plug it in again</source>
        <translation>Den tilsluttede timer oplyste ikke, hvilken model den er; intet blev sendt. Sæt den i igen</translation>
    </message>
    <message>
        <source>There is no timer image to send; nothing was sent</source>
        <translation>Der er intet timerbillede at sende; intet blev sendt</translation>
    </message>
    <message>
        <source>The upload reaches past the memory of the attached %1; nothing was sent</source>
        <translation>Overførslen rækker ud over hukommelsen i den tilsluttede %1; intet blev sendt</translation>
    </message>
</context>
<context>
    <name>InfoCommand</name>
    <message>
        <source>Sessions:</source>
        <translation>Sessioner:</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Danish</source>
        <translation>dansk</translation>
    </message>
    <message>
        <source>English</source>
        <translation>engelsk</translation>
    </message>
    <message>
        <source>The language choice could not be saved in %1.</source>
        <translation>Sprogvalget kunne ikke gemmes i %1.</translation>
    </message>
    <message>
        <source>The %1 language file %2 could not be read; Pitdesk stays in English.</source>
        <translation>Sprogfilen for %1, %2, kunne ikke læses; Pitdesk forbliver på engelsk.</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <source>Session %1 of %2 cannot be read to be copied</source>
        <translation>Session %1 i %2 kan ikke læses, så den kan ikke kopieres</translation>
    </message>
    <message>
        <source>Cannot read the damaged library %1 to keep a copy of it</source>
        <translation>Det beskadigede bibliotek %1 kan ikke læses, så der kan ikke gemmes en kopi af det</translation>
    </message>
    <message>
        <source>The library %1 is damaged and no copy could be kept: %2</source>
        <translation>Biblioteket %1 er beskadiget, og der kunne ikke gemmes en kopi: %2</translation>
    </message>
    <message>
        <source>No library at %1: import sessions to start one</source>
        <translation>Intet bibliotek i %1: importér sessioner for at begynde et</translation>
    </message>
    <message>
        <source>Cannot create the library&apos;s folder %1: %2</source>
        <translation>Bibliotekets mappe %1 kan ikke oprettes: %2</translation>
    </message>
    <message>
        <source>The library %1 was written by a newer Pitdesk (library version %2; this one knows up to %3). It was left unchanged; open it with the newer Pitdesk.</source>
        <translation>Biblioteket %1 er skrevet af en nyere Pitdesk (biblioteksversion %2; denne kender op til %3). Det er ikke ændret; åbn det med den nyere Pitdesk.</translation>
    </message>
    <message>
        <source>The library %1 is of an older Pitdesk (library version %2) and must be brought up to version %3 before this Pitdesk can read it, but the file is read-only. Make it writable and open it once; it can be read-only again after that.</source>
        <translation>Biblioteket %1 er fra en ældre Pitdesk (biblioteksversion %2) og skal opdateres til version %3, før denne Pitdesk kan læse det, men filen er skrivebeskyttet. Gør den skrivbar, og åbn den én gang; derefter kan den være skrivebeskyttet igen.</translation>
    </message>
    <message>
        <source>The library %1 is damaged (%2). It was left as it is and a copy was kept as %3. Move the damaged file away to start a new library.</source>
        <translation>Biblioteket %1 er beskadiget (%2). Det er ikke ændret, og en kopi er gemt som %3. Flyt den beskadigede fil væk for at begynde et nyt bibliotek.</translation>
    </message>
    <message>
        <source>Cannot find the library&apos;s folder: neither XDG_DATA_HOME nor HOME is set</source>
        <translation>Bibliotekets mappe kan ikke findes: hverken XDG_DATA_HOME eller HOME er sat</translation>
    </message>
    <message>
        <source>The library holds laps of a driver it does not know</source>
        <translation>Biblioteket indeholder omgange for en kører, det ikke kender</translation>
    </message>
    <message>
        <source>Session %1 of the library %2 is stored in a form this Pitdesk cannot show</source>
        <translation>Session %1 i biblioteket %2 er gemt i en form, som denne Pitdesk ikke kan vise</translation>
    </message>
    <message>
        <source>Session %1 of the library %2 cannot be made into a timer image: %3</source>
        <translation>Session %1 i biblioteket %2 kan ikke laves om til et timerbillede: %3</translation>
    </message>
    <message>
        <source>The library is busy: another program has been writing to it for more than %1 seconds (%2). Try again when it has finished.</source>
        <translation>Biblioteket er optaget: et andet program har skrevet i det i mere end %1 sekunder (%2). Prøv igen, når det er færdigt.</translation>
    </message>
    <message>
        <source>The library cannot be written: the file is read-only (%1)</source>
        <translation>Der kan ikke skrives i biblioteket: filen er skrivebeskyttet (%1)</translation>
    </message>
    <message>
        <source>Library database error: %1</source>
        <translation>Fejl i bibliotekets database: %1</translation>
    </message>
    <message>
        <source>Cannot open the library %1: %2</source>
        <translation>Biblioteket %1 kan ikke åbnes: %2</translation>
    </message>
</context>
<context>
    <name>LibraryCommand</name>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dato</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tidspunkt</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Plads</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Bane</translation>
    </message>
    <message>
        <source>Drivers</source>
        <translation>Kørere</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Bedste</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Omgange</translation>
    </message>
    <message>
        <source>Sessions in the library</source>
        <translation>Sessioner i biblioteket</translation>
    </message>
    <message>
        <source>slot</source>
        <translation>plads</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>Kører</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Omgang</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>Theo. best</source>
        <translation>Teor. bedste</translation>
    </message>
    <message>
        <source>Best lap per driver</source>
        <translation>Bedste omgang pr. kører</translation>
    </message>
    <message>
        <source>Best lap per track</source>
        <translation>Bedste omgang pr. bane</translation>
    </message>
    <message>
        <source>Best theoretical lap per driver and track</source>
        <translation>Bedste teoretiske omgang pr. kører og bane</translation>
    </message>
    <message>
        <source>Consistency</source>
        <translation>Konsistens</translation>
    </message>
    <message>
        <source>consistency in seconds</source>
        <translation>konsistens i sekunder</translation>
    </message>
    <message>
        <source>The library holds no session: nothing exported.</source>
        <translation>Biblioteket indeholder ingen sessioner: intet er eksporteret.</translation>
    </message>
    <message>
        <source>Wrote %1 (%2 lap)</source>
        <translation>Skrev %1 (%2 omgang)</translation>
    </message>
    <message>
        <source>Wrote %1 (%2 laps)</source>
        <translation>Skrev %1 (%2 omgange)</translation>
    </message>
    <message>
        <source>Copied %1 session into %2 (%3 already there)</source>
        <translation>Kopierede %1 session til %2 (%3 var der allerede)</translation>
    </message>
    <message>
        <source>Copied %1 sessions into %2 (%3 already there)</source>
        <translation>Kopierede %1 sessioner til %2 (%3 var der allerede)</translation>
    </message>
    <message>
        <source>The library %1 is sound (%2 sessions)</source>
        <translation>Biblioteket %1 er i orden (%2 sessioner)</translation>
    </message>
    <message>
        <source>Imported %1 session into %2 (%3 already there)</source>
        <translation>Importerede %1 session til %2 (%3 var der allerede)</translation>
    </message>
    <message>
        <source>Imported %1 sessions into %2 (%3 already there)</source>
        <translation>Importerede %1 sessioner til %2 (%3 var der allerede)</translation>
    </message>
</context>
<context>
    <name>LibraryFileImport</name>
    <message>
        <source>Importing into the library...</source>
        <translation>Importerer til biblioteket...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message>
        <source>Import into Library</source>
        <translation>Importér til bibliotek</translation>
    </message>
    <message>
        <source>Importing %1 (%2 of %3)</source>
        <translation>Importerer %1 (%2 af %3)</translation>
    </message>
</context>
<context>
    <name>LibraryImport</name>
    <message>
        <source>not a timer&apos;s session file</source>
        <translation>ikke en sessionsfil fra en timer</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>kan ikke læses: %1</translation>
    </message>
    <message>
        <source>nothing was imported</source>
        <translation>intet blev importeret</translation>
    </message>
    <message>
        <source>the first %1 of %2 files were stored, each whole; %3 and the files after it were not</source>
        <translation>de første %1 af %2 filer blev gemt, hver af dem hel; %3 og filerne efter den blev ikke</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>%1 is the open session file. Choose another name so that it is not replaced.</source>
        <translation>%1 er den åbne sessionsfil. Vælg et andet navn, så den ikke bliver erstattet.</translation>
    </message>
    <message>
        <source>Orvane files (*.orv);;All files (*.*)</source>
        <translation>Orvane-filer (*.orv);;Alle filer (*.*)</translation>
    </message>
    <message>
        <source>Open Orvane file...</source>
        <translation>Åbn Orvane-fil...</translation>
    </message>
    <message>
        <source>Save Orvane file as...</source>
        <translation>Gem Orvane-fil som...</translation>
    </message>
    <message>
        <source>Export to Excel...</source>
        <translation>Eksportér til Excel...</translation>
    </message>
    <message>
        <source>Excel (*.xls);;All files (*.*)</source>
        <translation>Excel (*.xls);;Alle filer (*.*)</translation>
    </message>
    <message>
        <source>Save Report as PDF...</source>
        <translation>Gem rapport som PDF...</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf);;All files (*.*)</source>
        <translation>PDF-dokumenter (*.pdf);;Alle filer (*.*)</translation>
    </message>
    <message>
        <source>Export Laps as CSV...</source>
        <translation>Eksportér omgange som CSV...</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*.*)</source>
        <translation>CSV-filer (*.csv);;Alle filer (*.*)</translation>
    </message>
    <message>
        <source>Import into Library...</source>
        <translation>Importér til bibliotek...</translation>
    </message>
</context>
<context>
    <name>RecordsCommand</name>
    <message>
        <source>Driver</source>
        <translation>Kører</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Bane</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Bedste</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Omgang</translation>
    </message>
    <message>
        <source>Theo. best</source>
        <translation>Teor. bedste</translation>
    </message>
    <message>
        <source>Best lap per driver</source>
        <translation>Bedste omgang pr. kører</translation>
    </message>
    <message>
        <source>Best lap per track</source>
        <translation>Bedste omgang pr. bane</translation>
    </message>
    <message>
        <source>Best theoretical lap per driver and track</source>
        <translation>Bedste teoretiske omgang pr. kører og bane</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>%1, serial no. %2</source>
        <translation>%1, serienr. %2</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Omgang</translation>
    </message>
    <message>
        <source>Split Times</source>
        <translation>Mellemtider</translation>
    </message>
    <message>
        <source>Drivers</source>
        <translation>Kørere</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Baner</translation>
    </message>
    <message>
        <source>best %1 (lap %2)</source>
        <translation>bedst %1 (omgang %2)</translation>
    </message>
    <message>
        <source>Lap times</source>
        <translation>Omgangstider</translation>
    </message>
    <message>
        <source>No driver has a lap with a time.</source>
        <translation>Ingen kører har en omgang med en tid.</translation>
    </message>
    <message>
        <source>Large dot: the driver&apos;s best lap. Hollow: out and in laps. Dashed: the theoretical best. Triangle on the top edge: a lap slower than the scale.</source>
        <translation>Stor prik: kørerens bedste omgang. Hul: ud- og indomgange. Stiplet: den teoretisk bedste. Trekant i øverste kant: en omgang langsommere end skalaen.</translation>
    </message>
    <message>
        <source>Driver statistics</source>
        <translation>Kørerstatistik</translation>
    </message>
    <message>
        <source>Mean, median and consistency are taken over the clean laps: laps of at most 1.5 times the driver&apos;s median, without the out and in lap of a driver with 4 or more laps. Consistency is the standard deviation of the fastest 80 percent of them. Gap and consistency in seconds.</source>
        <translation>Gennemsnit, median og konsistens regnes over de rene omgange: omgange på højst 1,5 gange kørerens median, uden ud- og indomgangen for en kører med 4 eller flere omgange. Konsistens er standardafvigelsen for de hurtigste 80 procent af dem. Forskel og konsistens i sekunder.</translation>
    </message>
    <message>
        <source>Split times</source>
        <translation>Mellemtider</translation>
    </message>
    <message>
        <source>The session has no laps.</source>
        <translation>Sessionen har ingen omgange.</translation>
    </message>
    <message>
        <source>Green: the driver&apos;s best lap and best splits.</source>
        <translation>Grøn: kørerens bedste omgang og bedste mellemtider.</translation>
    </message>
    <message>
        <source>Session %1</source>
        <translation>Session %1</translation>
    </message>
    <message>
        <source>Lap and split times of session %1</source>
        <translation>Omgangs- og mellemtider for session %1</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Navn</translation>
    </message>
    <message>
        <source>None.</source>
        <translation>Ingen.</translation>
    </message>
    <message>
        <source>The driver list and each driver&apos;s best laps</source>
        <translation>Kørerlisten og hver kørers bedste omgange</translation>
    </message>
    <message>
        <source>Driver list</source>
        <translation>Kørerliste</translation>
    </message>
    <message>
        <source>Odometer (km)</source>
        <translation>Km-tæller (km)</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>Kører</translation>
    </message>
    <message>
        <source>Best lap</source>
        <translation>Bedste omgang</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Bane</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>Best lap per driver</source>
        <translation>Bedste omgang pr. kører</translation>
    </message>
    <message>
        <source>Theo. best</source>
        <translation>Teo. bedste</translation>
    </message>
    <message>
        <source>Best theoretical lap per driver and track</source>
        <translation>Bedste teoretiske omgang pr. kører og bane</translation>
    </message>
    <message>
        <source>The track list and the best lap on each track</source>
        <translation>Banelisten og den bedste omgang på hver bane</translation>
    </message>
    <message>
        <source>Track list</source>
        <translation>Baneliste</translation>
    </message>
    <message>
        <source>Length (m)</source>
        <translation>Længde (m)</translation>
    </message>
    <message>
        <source>Best lap per track</source>
        <translation>Bedste omgang pr. bane</translation>
    </message>
    <message>
        <source>There is no session file to report on.</source>
        <translation>Der er ingen sessionsfil at lave rapport over.</translation>
    </message>
    <message>
        <source>Session %1 holds no recorded session.</source>
        <translation>Plads %1 har ingen optaget session.</translation>
    </message>
    <message>
        <source>Printed %1</source>
        <translation>Udskrevet %1</translation>
    </message>
</context>
<context>
    <name>SplitTimes</name>
    <message>
        <source>Lap No.</source>
        <translation>Omgang</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>Kører</translation>
    </message>
    <message>
        <source>Lap Times</source>
        <translation>Omgangstider</translation>
    </message>
    <message>
        <source>Split </source>
        <translation>Mellemtid </translation>
    </message>
    <message>
        <source>Split Last</source>
        <translation>Sidste mellemtid</translation>
    </message>
    <message>
        <source>Theo. best</source>
        <translation>Teor. bedste</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>Venstre for</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Højre for</translation>
    </message>
    <message>
        <source>Rear Left</source>
        <translation>Venstre bag</translation>
    </message>
    <message>
        <source>Rear Right</source>
        <translation>Højre bag</translation>
    </message>
</context>
<context>
    <name>Statistics</name>
    <message>
        <source>Driver</source>
        <translation>Kører</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Omgange</translation>
    </message>
    <message>
        <source>Best</source>
        <translation>Bedste</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Omgang</translation>
    </message>
    <message>
        <source>Theo. best</source>
        <translation>Teor. bedste</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>Forskel</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Gennemsnit</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Consistency</source>
        <translation>Konsistens</translation>
    </message>
    <message>
        <source>Clean laps</source>
        <translation>Rene omgange</translation>
    </message>
</context>
<context>
    <name>StatsCommand</name>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>No driver has a lap with a time.</source>
        <translation>Ingen kører har en omgang med en tid.</translation>
    </message>
    <message>
        <source>(gap and consistency in seconds; mean, median and consistency over the clean laps: at most 1.5 x the median)</source>
        <translation>(forskel og konsistens i sekunder; gennemsnit, median og konsistens over de rene omgange: højst 1,5 x medianen)</translation>
    </message>
    <message>
        <source>(gap and consistency in seconds; mean, median and consistency over the clean laps: at most 1.5 x the median, without the out and in laps of a driver with 4 or more)</source>
        <translation>(forskel og konsistens i sekunder; gennemsnit, median og konsistens over de rene omgange: højst 1,5 x medianen, uden ud- og indomgangen for en kører med 4 eller flere)</translation>
    </message>
</context>
<context>
    <name>Summary</name>
    <message>
        <source>Drivers in the session: &lt;b&gt;%d&lt;/b&gt;.&lt;br&gt;</source>
        <translation>Kørere i sessionen: &lt;b&gt;%d&lt;/b&gt;.&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;B&gt;&lt;U&gt;Session %d Information&lt;/B&gt;&lt;/U&gt;&lt;br&gt;</source>
        <translation>&lt;B&gt;&lt;U&gt;Oplysninger om session %d&lt;/B&gt;&lt;/U&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Session recorded on &lt;b&gt;%d-%d-%2.2d&lt;/b&gt; at &lt;b&gt;%d:%2.2d:%2.2d&lt;/b&gt;.&lt;br&gt;</source>
        <translation>Sessionen blev optaget den &lt;b&gt;%d-%d-%2.2d&lt;/b&gt; kl. &lt;b&gt;%d:%2.2d:%2.2d&lt;/b&gt;.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%d drivers driving on track &lt;b&gt;%s&lt;/b&gt; measuring &lt;b&gt;%d m&lt;/b&gt;.&lt;br&gt;</source>
        <translation>%d kørere kørte på banen &lt;b&gt;%s&lt;/b&gt;, som måler &lt;b&gt;%d m&lt;/b&gt;.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Asphalt temperature was &lt;b&gt;%1.1f°C&lt;/b&gt; and the environment temperature &lt;b&gt;%1.1f°C&lt;/b&gt;.</source>
        <translation>Asfalttemperaturen var &lt;b&gt;%1.1f°C&lt;/b&gt; og lufttemperaturen &lt;b&gt;%1.1f°C&lt;/b&gt;.</translation>
    </message>
</context>
<context>
    <name>TextTable</name>
    <message>
        <source>(none)</source>
        <translation>(ingen)</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Pitdesk.INF line %1: </source>
        <translation>Pitdesk.INF linje %1: </translation>
    </message>
    <message>
        <source>expected &quot;file=NAME sha256=HEX size=N&quot;</source>
        <translation>forventede &quot;file=NAVN sha256=HEX size=N&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a plain file name</source>
        <translation>&quot;%1&quot; er ikke et simpelt filnavn</translation>
    </message>
    <message>
        <source>the SHA-256 must be 64 lower-case hexadecimal digits</source>
        <translation>SHA-256 skal være 64 hexadecimale cifre med små bogstaver</translation>
    </message>
    <message>
        <source>the size is not a decimal number</source>
        <translation>størrelsen er ikke et decimalt tal</translation>
    </message>
    <message>
        <source>%1 is larger than %2 bytes</source>
        <translation>%1 er større end %2 bytes</translation>
    </message>
    <message>
        <source>Pitdesk.INF is not UTF-8 text</source>
        <translation>Pitdesk.INF er ikke UTF-8-tekst</translation>
    </message>
    <message>
        <source>expected key=value</source>
        <translation>forventede nøgle=værdi</translation>
    </message>
    <message>
        <source>a second version</source>
        <translation>en version mere</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a version number</source>
        <translation>&quot;%1&quot; er ikke et versionsnummer</translation>
    </message>
    <message>
        <source>%1 is listed twice</source>
        <translation>%1 er angivet to gange</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;</source>
        <translation>ukendt nøgle &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Pitdesk.INF names no version</source>
        <translation>Pitdesk.INF angiver ingen version</translation>
    </message>
    <message>
        <source>Pitdesk.INF lists no files</source>
        <translation>Pitdesk.INF angiver ingen filer</translation>
    </message>
    <message>
        <source>Pitdesk.INF is larger than 64 KiB</source>
        <translation>Pitdesk.INF er større end 64 KiB</translation>
    </message>
    <message>
        <source>The update public key is not a 32-byte Ed25519 key</source>
        <translation>Opdateringens offentlige nøgle er ikke en Ed25519-nøgle på 32 bytes</translation>
    </message>
    <message>
        <source>Pitdesk.INF is not signed (its last line is not signature=...)</source>
        <translation>Pitdesk.INF er ikke signeret (den sidste linje er ikke signature=...)</translation>
    </message>
    <message>
        <source>The signature of Pitdesk.INF is malformed</source>
        <translation>Signaturen i Pitdesk.INF er forkert opbygget</translation>
    </message>
    <message>
        <source>The signature of Pitdesk.INF does not match: it was not made with the release key or the file was changed</source>
        <translation>Signaturen i Pitdesk.INF passer ikke: den er ikke lavet med udgivelsesnøglen, eller filen er ændret</translation>
    </message>
    <message>
        <source>another address</source>
        <translation>en anden adresse</translation>
    </message>
    <message>
        <source>Version %1 was installed in %2</source>
        <translation>Version %1 blev installeret i %2</translation>
    </message>
    <message>
        <source>%1; and the folder %2 cannot be made</source>
        <translation>%1; og mappen %2 kan ikke oprettes</translation>
    </message>
    <message>
        <source>%1; and %2</source>
        <translation>%1; og %2</translation>
    </message>
    <message>
        <source>The program folder %1 cannot be changed (%2). The checked files of version %3 are in %4: close Pitdesk and copy them into %1 with administrator rights.</source>
        <translation>Programmappen %1 kan ikke ændres (%2). De kontrollerede filer til version %3 ligger i %4: luk Pitdesk, og kopiér dem til %1 med administratorrettigheder.</translation>
    </message>
    <message>
        <source>The update server address &quot;%1&quot; is not valid</source>
        <translation>Opdateringsserverens adresse &quot;%1&quot; er ikke gyldig</translation>
    </message>
    <message>
        <source>The update server address %1 must start with https://</source>
        <translation>Opdateringsserverens adresse %1 skal begynde med https://</translation>
    </message>
    <message>
        <source>%1 is not on the update server</source>
        <translation>%1 ligger ikke på opdateringsserveren</translation>
    </message>
    <message>
        <source>
(The update log could not be written: %1)</source>
        <translation>
(Opdateringsloggen kunne ikke skrives: %1)</translation>
    </message>
    <message>
        <source>Pitdesk %1 is up to date (the server offers %2)</source>
        <translation>Pitdesk %1 er opdateret (serveren tilbyder %2)</translation>
    </message>
    <message>
        <source>Version %1 is available</source>
        <translation>Version %1 kan hentes</translation>
    </message>
    <message>
        <source>No newer version has been found to install</source>
        <translation>Der er ikke fundet nogen nyere version at installere</translation>
    </message>
    <message>
        <source>%1 has %2 bytes, not the %3 Pitdesk.INF lists</source>
        <translation>%1 har %2 bytes, ikke de %3, som Pitdesk.INF angiver</translation>
    </message>
    <message>
        <source>%1 does not match its SHA-256 in Pitdesk.INF; nothing was replaced</source>
        <translation>%1 passer ikke med sin SHA-256 i Pitdesk.INF; intet blev erstattet</translation>
    </message>
    <message>
        <source>The update was cancelled before %1 was fetched</source>
        <translation>Opdateringen blev annulleret, før %1 blev hentet</translation>
    </message>
    <message>
        <source>The download of %1 was cancelled</source>
        <translation>Overførslen af %1 blev annulleret</translation>
    </message>
    <message>
        <source>; nothing was replaced</source>
        <translation>; intet blev erstattet</translation>
    </message>
    <message>
        <source>The update server %1 was not found. Check that this computer is on the internet.</source>
        <translation>Opdateringsserveren %1 blev ikke fundet. Kontrollér, at computeren er på internettet.</translation>
    </message>
    <message>
        <source>The update server %1 is not taking connections. Try again later.</source>
        <translation>Opdateringsserveren %1 tager ikke imod forbindelser. Prøv igen senere.</translation>
    </message>
    <message>
        <source>The update server %1 closed the connection too early. Try again later.</source>
        <translation>Opdateringsserveren %1 lukkede forbindelsen for tidligt. Prøv igen senere.</translation>
    </message>
    <message>
        <source>The update server %1 did not answer in time. Try again later.</source>
        <translation>Opdateringsserveren %1 svarede ikke i tide. Prøv igen senere.</translation>
    </message>
    <message>
        <source>No secure connection to the update server %1 could be made.</source>
        <translation>Der kunne ikke oprettes en sikker forbindelse til opdateringsserveren %1.</translation>
    </message>
    <message>
        <source>The update server %1 cannot be reached: this computer seems to be offline.</source>
        <translation>Opdateringsserveren %1 kan ikke nås: computeren ser ud til at være offline.</translation>
    </message>
    <message>
        <source>The proxy server did not pass the connection to the update server %1 on.</source>
        <translation>Proxyserveren sendte ikke forbindelsen videre til opdateringsserveren %1.</translation>
    </message>
    <message>
        <source>The connection to the update server %1 failed.</source>
        <translation>Forbindelsen til opdateringsserveren %1 mislykkedes.</translation>
    </message>
    <message>
        <source>The update server sent more than the %1 bytes expected for %2; the download was stopped</source>
        <translation>Opdateringsserveren sendte mere end de %1 bytes, der var ventet for %2; overførslen blev stoppet</translation>
    </message>
    <message>
        <source>%1 did not arrive from the update server %2 within %3 s; the download was stopped. The connection may be too slow: try again later.</source>
        <translation>%1 kom ikke fra opdateringsserveren %2 inden for %3 s; overførslen blev stoppet. Forbindelsen er måske for langsom: prøv igen senere.</translation>
    </message>
    <message>
        <source>The update server sends %1 on to %2 (HTTP %3); Pitdesk fetches updates only from the address set as the update server, so the download was not followed</source>
        <translation>Opdateringsserveren sender %1 videre til %2 (HTTP %3); Pitdesk henter kun opdateringer fra den adresse, der er sat som opdateringsserver, så overførslen blev ikke fulgt</translation>
    </message>
    <message>
        <source>The update server %1 sent nothing for %2 s while %3 was being fetched. Try again later.</source>
        <translation>Opdateringsserveren %1 sendte intet i %2 s, mens %3 blev hentet. Prøv igen senere.</translation>
    </message>
    <message>
        <source>The update server %1 has no %2 (HTTP 404)</source>
        <translation>Opdateringsserveren %1 har ingen %2 (HTTP 404)</translation>
    </message>
    <message>
        <source>The update server %1 answered HTTP %2 when asked for %3</source>
        <translation>Opdateringsserveren %1 svarede HTTP %2 på forespørgslen efter %3</translation>
    </message>
    <message>
        <source>The update server %1 did not answer as a web server does</source>
        <translation>Opdateringsserveren %1 svarede ikke, som en webserver gør</translation>
    </message>
    <message>
        <source>%1 is not one of Pitdesk&apos;s program files (%2); nothing was installed</source>
        <translation>%1 er ikke en af Pitdesks programfiler (%2); intet blev installeret</translation>
    </message>
    <message>
        <source>The folder %1 cannot be opened: %2</source>
        <translation>Mappen %1 kan ikke åbnes: %2</translation>
    </message>
    <message>
        <source>%1 is a symbolic link; the update replaces no file through a link. Remove the link or put the program file there.</source>
        <translation>%1 er et symbolsk link; opdateringen erstatter ingen fil gennem et link. Fjern linket, eller læg programfilen der.</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 er en mappe</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 er ikke en almindelig fil</translation>
    </message>
    <message>
        <source>%1 is write-protected</source>
        <translation>%1 er skrivebeskyttet</translation>
    </message>
    <message>
        <source>No file can be made in the folder %1: %2</source>
        <translation>Der kan ikke oprettes en fil i mappen %1: %2</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kan ikke skrives: %2</translation>
    </message>
    <message>
        <source>%1 was changed by something else during the update</source>
        <translation>%1 blev ændret af noget andet under opdateringen</translation>
    </message>
    <message>
        <source>%1 cannot be replaced: %2</source>
        <translation>%1 kan ikke erstattes: %2</translation>
    </message>
    <message>
        <source>%1 (the old file is %2)</source>
        <translation>%1 (den gamle fil er %2)</translation>
    </message>
    <message>
        <source>%1; and %2 could not be put back as it was</source>
        <translation>%1; og %2 kunne ikke sættes tilbage, som den var</translation>
    </message>
    <message>
        <source>%1; the files already replaced were put back</source>
        <translation>%1; de filer, der allerede var erstattet, blev sat tilbage</translation>
    </message>
    <message>
        <source>Pitdesk.INF offers %1, which is not one of Pitdesk&apos;s program files (%2); the update cannot be used</source>
        <translation>Pitdesk.INF tilbyder %1, som ikke er en af Pitdesks programfiler (%2); opdateringen kan ikke bruges</translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Line %1: the name &apos;%2&apos; has %3 characters; the timer keeps %4</source>
        <translation>Linje %1: navnet &apos;%2&apos; har %3 tegn; timeren gemmer %4</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Bitmapbilledet er ikke gyldigt</translation>
    </message>
    <message>
        <source>Can only modify an image if it contains a bitmap</source>
        <translation>Et billede kan kun ændres, hvis det indeholder en bitmap</translation>
    </message>
    <message>
        <source>Cannot save a picture of %1 x %2 pixels as a bitmap</source>
        <translation>Et billede på %1 x %2 pixel kan ikke gemmes som bitmap</translation>
    </message>
    <message>
        <source>There is no timer image to edit</source>
        <translation>Der er ingen timerhukommelse at redigere</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; er ikke et gyldigt decimaltal</translation>
    </message>
    <message>
        <source>Odometer %1 is out of range: 0 to %2</source>
        <translation>Km-tæller %1 er uden for området: 0 til %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; er ikke et gyldigt heltal</translation>
    </message>
    <message>
        <source>Length %1 is out of range: 0 to %2</source>
        <translation>Længden %1 er uden for området: 0 til %2</translation>
    </message>
    <message>
        <source>Name &apos;%1&apos; is longer than %2 characters</source>
        <translation>Navnet &apos;%1&apos; er længere end %2 tegn</translation>
    </message>
    <message>
        <source>The list holds %1 entries; the timer keeps %2</source>
        <translation>Listen har %1 poster; timeren gemmer %2</translation>
    </message>
    <message>
        <source>There is no timer to send the owner&apos;s name to</source>
        <translation>Der er ingen timer at sende ejerens navn til</translation>
    </message>
    <message>
        <source>The owner&apos;s name takes at most %1 characters</source>
        <translation>Ejerens navn må højst have %1 tegn</translation>
    </message>
</context>
<context>
    <name>Workbooks</name>
    <message>
        <source>Driver no.</source>
        <translation>Kører nr.</translation>
    </message>
    <message>
        <source>Driver name</source>
        <translation>Kørernavn</translation>
    </message>
    <message>
        <source>Odometer</source>
        <translation>Kilometertæller</translation>
    </message>
    <message>
        <source>Track no.</source>
        <translation>Bane nr.</translation>
    </message>
    <message>
        <source>Track name</source>
        <translation>Banenavn</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Længde</translation>
    </message>
    <message>
        <source>Session </source>
        <translation>Session </translation>
    </message>
    <message>
        <source>Session No.</source>
        <translation>Session nr.</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Bane</translation>
    </message>
    <message>
        <source>Track Length</source>
        <translation>Banelængde</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dato</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tidspunkt</translation>
    </message>
    <message>
        <source>Drivers</source>
        <translation>Kørere</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Lufttemp.</translation>
    </message>
    <message>
        <source>Track Temp.</source>
        <translation>Banetemp.</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>Kører</translation>
    </message>
    <message>
        <source>Front Left</source>
        <translation>Venstre for</translation>
    </message>
    <message>
        <source>Front Right</source>
        <translation>Højre for</translation>
    </message>
    <message>
        <source>Rear Left</source>
        <translation>Venstre bag</translation>
    </message>
    <message>
        <source>Rear Right</source>
        <translation>Højre bag</translation>
    </message>
    <message>
        <source>Lap No.</source>
        <translation>Omgang</translation>
    </message>
    <message>
        <source>Lap Time</source>
        <translation>Omgangstid</translation>
    </message>
    <message>
        <source>Split </source>
        <translation>Mellemtid </translation>
    </message>
    <message>
        <source>Split L</source>
        <translation>Sidste mellemtid</translation>
    </message>
    <message>
        <source>Avg. Speed</source>
        <translation>Gns. hastighed</translation>
    </message>
    <message>
        <source>_Times.xls</source>
        <translation>_Tider.xls</translation>
    </message>
    <message>
        <source>_Drivers.xls</source>
        <translation>_Kørere.xls</translation>
    </message>
    <message>
        <source>_Tracks.xls</source>
        <translation>_Baner.xls</translation>
    </message>
    <message>
        <source>_Laps.csv</source>
        <translation>_Omgange.csv</translation>
    </message>
    <message>
        <source>_Report.pdf</source>
        <translation>_Rapport.pdf</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::HelpWindow</name>
    <message>
        <source>Pitdesk Help</source>
        <translation>Pitdesk Hjælp</translation>
    </message>
    <message>
        <source>Search the manual</source>
        <translation>Søg i vejledningen</translation>
    </message>
    <message>
        <source>Nothing found for &quot;%1&quot;</source>
        <translation>Intet fundet for &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::InstanceServer</name>
    <message>
        <source>there is no private runtime folder (XDG_RUNTIME_DIR is not set to one)</source>
        <translation>der er ingen privat kørselsmappe (XDG_RUNTIME_DIR peger ikke på en)</translation>
    </message>
    <message>
        <source>the runtime folder %1 is not a folder</source>
        <translation>kørselsmappen %1 er ikke en mappe</translation>
    </message>
    <message>
        <source>the runtime folder %1 belongs to another user</source>
        <translation>kørselsmappen %1 tilhører en anden bruger</translation>
    </message>
    <message>
        <source>the runtime folder %1 is open to other users</source>
        <translation>kørselsmappen %1 er åben for andre brugere</translation>
    </message>
    <message>
        <source>Files opened from now on start another Pitdesk: %1</source>
        <translation>Filer, der åbnes fra nu af, starter en anden Pitdesk: %1</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::LapChartWindow</name>
    <message>
        <source>Lap Chart</source>
        <translation>Omgangsdiagram</translation>
    </message>
    <message>
        <source>&amp;Lap Times</source>
        <translation>&amp;Omgangstider</translation>
    </message>
    <message>
        <source>&amp;Driver</source>
        <translation>&amp;Kører</translation>
    </message>
    <message>
        <source>Time &amp;lost to the best split</source>
        <translation>Tid &amp;tabt til den bedste mellemtid</translation>
    </message>
    <message>
        <source>Each section shows how much slower the split was than the driver&apos;s best of it</source>
        <translation>Hvert afsnit viser, hvor meget langsommere mellemtiden var end kørerens bedste</translation>
    </message>
    <message>
        <source>&amp;Splits</source>
        <translation>&amp;Mellemtider</translation>
    </message>
    <message>
        <source>Driver statistics</source>
        <translation>Kørerstatistik</translation>
    </message>
    <message>
        <source>&amp;All laps</source>
        <translation>&amp;Alle omgange</translation>
    </message>
    <message>
        <source>Count the out and in laps in the mean, the median and the consistency</source>
        <translation>Tæl ud- og indomgangene med i gennemsnit, median og konsistens</translation>
    </message>
    <message>
        <source>Mean, median and consistency over the clean laps: at most 1.5 times the median, without the out and in laps unless All laps is on. Gap and consistency in seconds.</source>
        <translation>Gennemsnit, median og konsistens over de rene omgange: højst 1,5 gange medianen, uden ud- og indomgangene, medmindre Alle omgange er slået til. Forskel og konsistens i sekunder.</translation>
    </message>
    <message>
        <source>Session %1</source>
        <translation>Session %1</translation>
    </message>
    <message>
        <source>Session %1: %2</source>
        <translation>Session %1: %2</translation>
    </message>
    <message>
        <source>%1 has no split times</source>
        <translation>%1 har ingen mellemtider</translation>
    </message>
    <message>
        <source>Time %1 lost to the best of each split</source>
        <translation>Tid, %1 tabte til det bedste af hver mellemtid</translation>
    </message>
    <message>
        <source>Splits of %1</source>
        <translation>Mellemtider for %1</translation>
    </message>
    <message>
        <source>No session to show</source>
        <translation>Ingen session at vise</translation>
    </message>
    <message>
        <source>No laps with a time in session %1</source>
        <translation>Ingen omgange med en tid i session %1</translation>
    </message>
    <message>
        <source>Lap %1: &lt;b&gt;%2&lt;/b&gt;</source>
        <translation>Omgang %1: &lt;b&gt;%2&lt;/b&gt;</translation>
    </message>
    <message>
        <source>the best lap</source>
        <translation>den bedste omgang</translation>
    </message>
    <message>
        <source>out lap</source>
        <translation>udomgang</translation>
    </message>
    <message>
        <source>in lap</source>
        <translation>indomgang</translation>
    </message>
    <message>
        <source>%1, lap %2</source>
        <translation>%1, omgang %2</translation>
    </message>
    <message>
        <source>%1 s over the best (%2)</source>
        <translation>%1 s over den bedste (%2)</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::LibraryRecordsView</name>
    <message>
        <source>Best lap per driver</source>
        <translation>Bedste omgang pr. kører</translation>
    </message>
    <message>
        <source>Best lap per track</source>
        <translation>Bedste omgang pr. bane</translation>
    </message>
    <message>
        <source>Best theoretical lap per driver and track</source>
        <translation>Bedste teoretiske omgang pr. kører og bane</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Dato</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tidspunkt</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Plads</translation>
    </message>
    <message>
        <source>Driver</source>
        <translation>Kører</translation>
    </message>
    <message>
        <source>Best lap</source>
        <translation>Bedste omgang</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Bane</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Omgang</translation>
    </message>
    <message>
        <source>Theo. best</source>
        <translation>Teor. bedste</translation>
    </message>
    <message>
        <source>No library is open.</source>
        <translation>Intet bibliotek er åbent.</translation>
    </message>
    <message>
        <source>The library holds no lap times yet: import sessions to see the season&apos;s records.</source>
        <translation>Biblioteket har endnu ingen omgangstider: importér sessioner for at se sæsonens rekorder.</translation>
    </message>
    <message>
        <source>The records could not be read: %1</source>
        <translation>Rekorderne kunne ikke læses: %1</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::LibrarySessionModel</name>
    <message>
        <source>Date</source>
        <translation>Dato</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tidspunkt</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Bane</translation>
    </message>
    <message>
        <source>Drivers</source>
        <translation>Kørere</translation>
    </message>
    <message>
        <source>Best lap</source>
        <translation>Bedste omgang</translation>
    </message>
    <message>
        <source>Laps</source>
        <translation>Omgange</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Session</source>
        <translation>Session</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::LibrarySessionsView</name>
    <message>
        <source>C&amp;heck</source>
        <translation>&amp;Kontrollér</translation>
    </message>
    <message>
        <source>Reads every page of the library to find damage; takes a while for a large library</source>
        <translation>Læser hver side i biblioteket for at finde skader; det tager et stykke tid for et stort bibliotek</translation>
    </message>
    <message>
        <source>Check Library</source>
        <translation>Kontrollér bibliotek</translation>
    </message>
    <message>
        <source>The library is sound: no damage was found.</source>
        <translation>Biblioteket er i orden: der blev ikke fundet skader.</translation>
    </message>
    <message>
        <source>&amp;Track</source>
        <translation>&amp;Bane</translation>
    </message>
    <message>
        <source>&amp;Driver</source>
        <translation>&amp;Kører</translation>
    </message>
    <message>
        <source>T&amp;imer</source>
        <translation>T&amp;imer</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;Fra</translation>
    </message>
    <message>
        <source>T&amp;o</source>
        <translation>T&amp;il</translation>
    </message>
    <message>
        <source>Leave unchecked for no earliest date</source>
        <translation>Uden flueben: ingen tidligste dato</translation>
    </message>
    <message>
        <source>Leave unchecked for no latest date</source>
        <translation>Uden flueben: ingen seneste dato</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Åbn</translation>
    </message>
    <message>
        <source>Shows the session in the split times, the lap chart and the statistics (read-only)</source>
        <translation>Viser sessionen i mellemtiderne, omgangsdiagrammet og statistikken (skrivebeskyttet)</translation>
    </message>
    <message>
        <source>All tracks</source>
        <translation>Alle baner</translation>
    </message>
    <message>
        <source>All drivers</source>
        <translation>Alle kørere</translation>
    </message>
    <message>
        <source>All timers</source>
        <translation>Alle timere</translation>
    </message>
    <message>
        <source>The library cannot be read.

%1</source>
        <translation>Biblioteket kan ikke læses.

%1</translation>
    </message>
    <message>
        <source>Sessions shown: %1</source>
        <translation>Viste sessioner: %1</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::LibraryStore</name>
    <message>
        <source>A club library&apos;s address starts with postgresql://, as in postgresql://user@host/database</source>
        <translation>Et klubbiblioteks adresse begynder med postgresql://, som i postgresql://bruger@vært/database</translation>
    </message>
    <message>
        <source>No library at %1 yet: import sessions to start one</source>
        <translation>Intet bibliotek i %1 endnu: importér sessioner for at begynde et</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::LibraryTrendView</name>
    <message>
        <source>Timer %1, slot %2</source>
        <translation>Timer %1, plads %2</translation>
    </message>
    <message>
        <source>Best lap: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation>Bedste omgang: &lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Consistency: &lt;b&gt;%1 s&lt;/b&gt;</source>
        <translation>Konsistens: &lt;b&gt;%1 s&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Consistency: too few clean laps</source>
        <translation>Konsistens: for få rene omgange</translation>
    </message>
    <message>
        <source>&amp;Driver</source>
        <translation>&amp;Kører</translation>
    </message>
    <message>
        <source>&amp;Track</source>
        <translation>&amp;Bane</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 på %2</translation>
    </message>
    <message>
        <source>Best lap</source>
        <translation>Bedste omgang</translation>
    </message>
    <message>
        <source>Consistency</source>
        <translation>Konsistens</translation>
    </message>
    <message>
        <source>Consistency (s)</source>
        <translation>Konsistens (s)</translation>
    </message>
    <message>
        <source>Sessions without a date are left out: %1</source>
        <translation>Sessioner uden dato er udeladt: %1</translation>
    </message>
    <message>
        <source>No library is open.</source>
        <translation>Intet bibliotek er åbent.</translation>
    </message>
    <message>
        <source>The library holds no sessions with a driver and a track yet.</source>
        <translation>Biblioteket har endnu ingen sessioner med en kører og en bane.</translation>
    </message>
    <message>
        <source>%1 has no session at %2 in the library.</source>
        <translation>%1 har ingen session på %2 i biblioteket.</translation>
    </message>
    <message>
        <source>The sessions of %1 at %2 have no date or no lap time to draw.</source>
        <translation>Sessionerne for %1 på %2 har ingen dato eller ingen omgangstid at tegne.</translation>
    </message>
    <message>
        <source>The trend could not be read: %1</source>
        <translation>Udviklingen kunne ikke læses: %1</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::LibraryWindow</name>
    <message>
        <source>Club library ser&amp;ver:</source>
        <translation>Klubbibliotekets ser&amp;ver:</translation>
    </message>
    <message>
        <source>postgresql://user@host/database (empty: the library on this computer)</source>
        <translation>postgresql://bruger@vært/database (tom: biblioteket på denne computer)</translation>
    </message>
    <message>
        <source>A club library on a PostgreSQL server. Its password never goes here: libpq finds it in ~/.pgpass, the PGPASSWORD variable or a service file</source>
        <translation>Et klubbibliotek på en PostgreSQL-server. Adgangskoden skrives aldrig her: libpq finder den i ~/.pgpass, variablen PGPASSWORD eller en tjenestefil</translation>
    </message>
    <message>
        <source>Co&amp;nnect</source>
        <translation>Forbi&amp;nd</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliotek</translation>
    </message>
    <message>
        <source>&amp;Sessions</source>
        <translation>&amp;Sessioner</translation>
    </message>
    <message>
        <source>&amp;Records</source>
        <translation>&amp;Rekorder</translation>
    </message>
    <message>
        <source>&amp;Trends</source>
        <translation>&amp;Udvikling</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::LogoDialog</name>
    <message>
        <source>Open Bitmap file...</source>
        <translation>Åbn bitmapfil...</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp);;All files (*.*)</source>
        <translation>Bitmap (*.bmp);;Alle filer (*.*)</translation>
    </message>
    <message>
        <source>Save Bitmap file...</source>
        <translation>Gem bitmapfil...</translation>
    </message>
    <message>
        <source>Bitmap files (*.bmp);;All files (*.*)</source>
        <translation>Bitmapfiler (*.bmp);;Alle filer (*.*)</translation>
    </message>
    <message>
        <source>Logo Setup...</source>
        <translation>Opsætning af logo...</translation>
    </message>
    <message>
        <source>Startup logo</source>
        <translation>Opstartslogo</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Indlæs</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Gem</translation>
    </message>
    <message>
        <source>Cl&amp;ear</source>
        <translation>&amp;Ryd</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuller</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::MainWindow</name>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Åbn</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Gem</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Gem &amp;som...</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>A&amp;fslut</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afslut</translation>
    </message>
    <message>
        <source>&amp;Receive</source>
        <translation>&amp;Modtag</translation>
    </message>
    <message>
        <source>Receive</source>
        <translation>Modtag</translation>
    </message>
    <message>
        <source>&amp;Update Orvane</source>
        <translation>&amp;Opdatér Orvane</translation>
    </message>
    <message>
        <source>&amp;Copy to Clipboard</source>
        <translation>&amp;Kopiér til udklipsholder</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Sæt ind</translation>
    </message>
    <message>
        <source>Export T&amp;imes</source>
        <translation>Eksportér &amp;tider</translation>
    </message>
    <message>
        <source>Export &amp;Drivers</source>
        <translation>Eksportér &amp;kørere</translation>
    </message>
    <message>
        <source>Export &amp;Tracks</source>
        <translation>Eksportér &amp;baner</translation>
    </message>
    <message>
        <source>&amp;Lap &amp;&amp; Split Times</source>
        <translation>&amp;Omgangs- og mellemtider</translation>
    </message>
    <message>
        <source>Toolbox</source>
        <translation>Værktøjskasse</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Tidtagning</translation>
    </message>
    <message>
        <source>Lo&amp;go</source>
        <translation>&amp;Logo</translation>
    </message>
    <message>
        <source>&amp;Owner</source>
        <translation>&amp;Ejer</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>En&amp;hanced</source>
        <translation>Forb&amp;edret</translation>
    </message>
    <message>
        <source>&amp;Flat</source>
        <translation>&amp;Flad</translation>
    </message>
    <message>
        <source>&amp;XP</source>
        <translation>&amp;XP</translation>
    </message>
    <message>
        <source>&amp;Office</source>
        <translation>&amp;Office</translation>
    </message>
    <message>
        <source>Use Loo&amp;k &amp;&amp; Feel</source>
        <translation>Brug fælles &amp;udseende</translation>
    </message>
    <message>
        <source>Sho&amp;w Captions</source>
        <translation>Vis &amp;knaptekster</translation>
    </message>
    <message>
        <source>&amp;Large Icons</source>
        <translation>Sto&amp;re ikoner</translation>
    </message>
    <message>
        <source>&amp;Color Icons</source>
        <translation>Farve&amp;ikoner</translation>
    </message>
    <message>
        <source>&amp;Danish</source>
        <translation>&amp;Dansk</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;Engelsk</translation>
    </message>
    <message>
        <source>D&amp;utch</source>
        <translation>&amp;Hollandsk</translation>
    </message>
    <message>
        <source>&amp;French</source>
        <translation>&amp;Fransk</translation>
    </message>
    <message>
        <source>&amp;German</source>
        <translation>&amp;Tysk</translation>
    </message>
    <message>
        <source>&amp;Italian</source>
        <translation>&amp;Italiensk</translation>
    </message>
    <message>
        <source>&amp;Spanish</source>
        <translation>&amp;Spansk</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Overlappende</translation>
    </message>
    <message>
        <source>Cascade</source>
        <translation>Overlappende</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>Side om side &amp;vandret</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Vandret</translation>
    </message>
    <message>
        <source>&amp;Tile Vertically</source>
        <translation>Side om side &amp;lodret</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Lodret</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>&amp;Minimér alle</translation>
    </message>
    <message>
        <source>&amp;Restore All</source>
        <translation>&amp;Gendan alle</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hjælp</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Om...</translation>
    </message>
    <message>
        <source>&amp;Update Pitdesk</source>
        <translation>Op&amp;datér Pitdesk</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Filer</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Rapport</translation>
    </message>
    <message>
        <source>&amp;Split Times</source>
        <translation>&amp;Mellemtider</translation>
    </message>
    <message>
        <source>&amp;Drivers</source>
        <translation>&amp;Kørere</translation>
    </message>
    <message>
        <source>&amp;Tracks</source>
        <translation>&amp;Baner</translation>
    </message>
    <message>
        <source>&amp;Transfer</source>
        <translation>&amp;Overfør</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Rediger</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>&amp;Eksportér</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Vis</translation>
    </message>
    <message>
        <source>T&amp;ools</source>
        <translation>Værk&amp;tøjer</translation>
    </message>
    <message>
        <source>Look &amp;&amp; &amp;Feel</source>
        <translation>&amp;Udseende</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprog</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>Vi&amp;ndue</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Filer</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Overførsel</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Vindue</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vis</translation>
    </message>
    <message>
        <source>Wrong file!</source>
        <translation>Forkert fil!</translation>
    </message>
    <message>
        <source>Finished exporting Excel data</source>
        <translation>Eksporten til Excel er færdig</translation>
    </message>
    <message>
        <source>Could not read &lt;B&gt;%1&lt;/B&gt;: %2</source>
        <translation>Kunne ikke læse &lt;B&gt;%1&lt;/B&gt;: %2</translation>
    </message>
    <message>
        <source>New version installed. Reset menu (recommended)?</source>
        <translation>Ny version installeret. Nulstil menuerne (anbefales)?</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1:
%2</source>
        <translation>Indstillingerne kunne ikke gemmes i %1:
%2</translation>
    </message>
    <message>
        <source>The timer is busy; nothing was sent. Try again in a moment.</source>
        <translation>Timeren er optaget; intet blev sendt. Prøv igen om et øjeblik.</translation>
    </message>
    <message>
        <source>Transfer complete</source>
        <translation>Overførslen er fuldført</translation>
    </message>
    <message>
        <source>the Drivers list holds changes not yet written with Update</source>
        <translation>kørerlisten har ændringer, der endnu ikke er skrevet med Opdatér</translation>
    </message>
    <message>
        <source>the Tracks list holds changes not yet written with Update</source>
        <translation>banelisten har ændringer, der endnu ikke er skrevet med Opdatér</translation>
    </message>
    <message>
        <source>the timer&apos;s settings were changed since the last save</source>
        <translation>timerens indstillinger er ændret, siden der sidst blev gemt</translation>
    </message>
    <message>
        <source>Save the changes before closing?
%1.</source>
        <translation>Gem ændringerne, før programmet lukkes?
%1.</translation>
    </message>
    <message>
        <source>Set up timer &amp;access...</source>
        <translation>Opsæt &amp;adgang til timeren...</translation>
    </message>
    <message>
        <source>Cells copied to the clipboard: %1</source>
        <translation>Celler kopieret til udklipsholderen: %1</translation>
    </message>
    <message>
        <source>The clipboard holds no text to paste</source>
        <translation>Udklipsholderen indeholder ingen tekst at indsætte</translation>
    </message>
    <message>
        <source>Cells pasted: %1</source>
        <translation>Celler indsat: %1</translation>
    </message>
    <message>
        <source>; left out as no number: %1</source>
        <translation>; udeladt, da de ikke er tal: %1</translation>
    </message>
    <message>
        <source>; left out beyond the grid: %1</source>
        <translation>; udeladt uden for tabellen: %1</translation>
    </message>
    <message>
        <source>The manual was not found beside the program or in its installed place</source>
        <translation>Vejledningen blev ikke fundet ved siden af programmet eller der, hvor det er installeret</translation>
    </message>
    <message>
        <source>Lap &amp;Chart</source>
        <translation>Omgangs&amp;diagram</translation>
    </message>
    <message>
        <source>Export &amp;CSV...</source>
        <translation>Eksportér &amp;CSV...</translation>
    </message>
    <message>
        <source>Report saved as &lt;B&gt;%1&lt;/B&gt;</source>
        <translation>Rapporten er gemt som &lt;B&gt;%1&lt;/B&gt;</translation>
    </message>
    <message>
        <source>No recorded session: nothing exported</source>
        <translation>Ingen optaget session: intet eksporteret</translation>
    </message>
    <message>
        <source>Finished exporting the laps as CSV</source>
        <translation>Omgangene er eksporteret som CSV</translation>
    </message>
    <message>
        <source>%1 (%2 %3, session %4)</source>
        <translation>%1 (%2 %3, session %4)</translation>
    </message>
    <message>
        <source>No recorded session to store in the library</source>
        <translation>Ingen optaget session at gemme i biblioteket</translation>
    </message>
    <message>
        <source>Sessions added to the library: %1; already there: %2</source>
        <translation>Sessioner føjet til biblioteket: %1; fandtes allerede: %2</translation>
    </message>
    <message>
        <source>A new library was started: &lt;B&gt;%1&lt;/B&gt;</source>
        <translation>Et nyt bibliotek blev oprettet: &lt;B&gt;%1&lt;/B&gt;</translation>
    </message>
    <message>
        <source>Import into &amp;Library...</source>
        <translation>Importér til &amp;bibliotek...</translation>
    </message>
    <message>
        <source>Import into Library A&amp;utomatically</source>
        <translation>Importér til bibliotek a&amp;utomatisk</translation>
    </message>
    <message>
        <source>L&amp;ibrary</source>
        <translation>&amp;Bibliotek</translation>
    </message>
    <message>
        <source>Not stored in the library: it cannot be opened</source>
        <translation>Ikke gemt i biblioteket: det kan ikke åbnes</translation>
    </message>
    <message>
        <source>Not stored in the library: %1</source>
        <translation>Ikke gemt i biblioteket: %1</translation>
    </message>
    <message>
        <source>Nothing was imported: the library cannot be opened</source>
        <translation>Intet blev importeret: biblioteket kan ikke åbnes</translation>
    </message>
    <message>
        <source>Import into the library cancelled: nothing was stored</source>
        <translation>Importen til biblioteket blev annulleret: intet blev gemt</translation>
    </message>
    <message>
        <source>The library cannot be opened</source>
        <translation>Biblioteket kan ikke åbnes</translation>
    </message>
    <message>
        <source>That session is no longer in the library</source>
        <translation>Den session findes ikke længere i biblioteket</translation>
    </message>
    <message>
        <source>That session cannot be shown</source>
        <translation>Den session kan ikke vises</translation>
    </message>
    <message>
        <source>Library: %1</source>
        <translation>Bibliotek: %1</translation>
    </message>
    <message>
        <source>&lt;B&gt;%1&lt;/B&gt; from the library is shown, read-only: Save and writing to the timer are off until a file is opened or received</source>
        <translation>&lt;B&gt;%1&lt;/B&gt; fra biblioteket vises skrivebeskyttet: Gem og skrivning til timeren er slået fra, indtil en fil åbnes eller modtages</translation>
    </message>
    <message>
        <source>A session from the library is shown: it is not saved as a timer&apos;s file</source>
        <translation>En session fra biblioteket vises: den gemmes ikke som en timers fil</translation>
    </message>
    <message>
        <source>Save the changes before another session replaces them?
%1.</source>
        <translation>Gem ændringerne, før en anden session erstatter dem?
%1.</translation>
    </message>
    <message>
        <source>The import into the library stopped: %1</source>
        <translation>Importen til biblioteket stoppede: %1</translation>
    </message>
    <message>
        <source>The session from the library is no longer shown: that library is not the open one now</source>
        <translation>Sessionen fra biblioteket vises ikke længere: det bibliotek er ikke det åbne nu</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::NavigationPanel</name>
    <message>
        <source>Model:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Serial No:</source>
        <translation>Serienr.:</translation>
    </message>
    <message>
        <source>Manufacture Date:</source>
        <translation>Produktionsdato:</translation>
    </message>
    <message>
        <source>Owner:</source>
        <translation>Ejer:</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprog:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Hastighed:</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Temperatur:</translation>
    </message>
    <message>
        <source>Clock:</source>
        <translation>Ur:</translation>
    </message>
    <message>
        <source>Beeper:</source>
        <translation>Biplyd:</translation>
    </message>
    <message>
        <source>Multistart:</source>
        <translation>Multistart:</translation>
    </message>
    <message>
        <source>LED feedback:</source>
        <translation>LED-signal:</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>&amp;Opdatér</translation>
    </message>
    <message>
        <source>Session %1</source>
        <translation>Session %1</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Rekorder</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::OwnerDialog</name>
    <message>
        <source>Owner Setup...</source>
        <translation>Opsætning af ejer...</translation>
    </message>
    <message>
        <source>Owner&apos;s name</source>
        <translation>Ejerens navn</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::RecordsPanel</name>
    <message>
        <source>Best lap per driver</source>
        <translation>Bedste omgang pr. kører</translation>
    </message>
    <message>
        <source>Best lap per track</source>
        <translation>Bedste omgang pr. bane</translation>
    </message>
    <message>
        <source>Best theoretical lap</source>
        <translation>Bedste teoretiske omgang</translation>
    </message>
    <message>
        <source>Session %1, lap %2</source>
        <translation>Session %1, omgang %2</translation>
    </message>
    <message>
        <source>%1 in session %2, lap %3</source>
        <translation>%1 i session %2, omgang %3</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 på %2</translation>
    </message>
    <message>
        <source>Session %1</source>
        <translation>Session %1</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::ReportPreview</name>
    <message>
        <source>No printer is set up on this computer. Save the report as PDF instead?</source>
        <translation>Der er ingen printer sat op på denne computer. Vil du gemme rapporten som PDF i stedet?</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Udskriv...</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Gem som P&amp;DF...</translation>
    </message>
    <message>
        <source>Fit &amp;Width</source>
        <translation>Tilpas &amp;bredde</translation>
    </message>
    <message>
        <source>&amp;Whole Page</source>
        <translation>&amp;Hele siden</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Zoom &amp;ind</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Zoom &amp;ud</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Luk</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::SimulatedTimerMenu</name>
    <message>
        <source>Memory image for the simulated timer</source>
        <translation>Hukommelse til den simulerede timer</translation>
    </message>
    <message>
        <source>Session files (*.orv);;All files (*)</source>
        <translation>Sessionsfiler (*.orv);;Alle filer (*)</translation>
    </message>
    <message>
        <source>Simulated timer</source>
        <translation>Simuleret timer</translation>
    </message>
    <message>
        <source>Si&amp;mulated timer</source>
        <translation>Si&amp;muleret timer</translation>
    </message>
    <message>
        <source>&amp;Plug in</source>
        <translation>&amp;Tilslut</translation>
    </message>
    <message>
        <source>P&amp;ull out</source>
        <translation>Tag &amp;ud</translation>
    </message>
    <message>
        <source>&amp;Choose image...</source>
        <translation>&amp;Vælg hukommelse...</translation>
    </message>
    <message>
        <source>Pull out &amp;during the next transfer</source>
        <translation>Tag ud under &amp;næste overførsel</translation>
    </message>
    <message>
        <source>&amp;Answer nothing</source>
        <translation>&amp;Svar ikke</translation>
    </message>
    <message>
        <source>%1 cannot become the simulated timer&apos;s memory:
%2
The timer keeps the image it holds.</source>
        <translation>%1 kan ikke bruges som den simulerede timers hukommelse:
%2
Timeren beholder den hukommelse, den har.</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::SplashWindow</name>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
</context>
<context>
    <name>pitdesk::app::SplitTimesWindow</name>
    <message>
        <source>Split Times</source>
        <translation>Mellemtider</translation>
    </message>
    <message>
        <source>&amp;Session</source>
        <translation>&amp;Session</translation>
    </message>
    <message>
        <source>&amp;Driver</source>
        <translation>&amp;Kører</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksportér</translation>
    </message>
    <message>
        <source>Export the times to an Excel workbook</source>
        <translation>Eksportér tiderne til en Excel-projektmappe</translation>
    </message>
    <message>
        <source>Receive from your timer or open a session file</source>
        <translation>Modtag fra din timer, eller åbn en sessionsfil</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::TimerAccessDialog</name>
    <message>
        <source>Set up timer access</source>
        <translation>Opsæt adgang til timeren</translation>
    </message>
    <message>
        <source>Linux lets only the administrator open a USB device unless a udev rule allows more. This rule lets the user logged in at this computer open the TRENVIK timers, so Pitdesk needs no administrator rights to receive and upload:</source>
        <translation>Linux lader kun administratoren åbne en USB-enhed, medmindre en udev-regel tillader mere. Denne regel lader brugeren, der er logget ind på denne computer, åbne TRENVIK-timerne, så Pitdesk ikke behøver administratorrettigheder for at modtage og sende:</translation>
    </message>
    <message>
        <source>The commands that install it (in a terminal, as a user who may use sudo):</source>
        <translation>Kommandoerne, der installerer den (i en terminal, som en bruger, der må bruge sudo):</translation>
    </message>
    <message>
        <source>Then unplug the timer and plug it in again.</source>
        <translation>Tag derefter timeren ud, og sæt den i igen.</translation>
    </message>
    <message>
        <source>&amp;Run them now...</source>
        <translation>&amp;Kør dem nu...</translation>
    </message>
    <message>
        <source>pkexec is not installed: run the commands in a terminal</source>
        <translation>pkexec er ikke installeret: kør kommandoerne i en terminal</translation>
    </message>
    <message>
        <source>Waiting for the administrator&apos;s password...</source>
        <translation>Venter på administratorens adgangskode...</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 kunne ikke startes</translation>
    </message>
    <message>
        <source>Timer access is set up. Unplug the timer and plug it in again.</source>
        <translation>Adgangen til timeren er sat op. Tag timeren ud, og sæt den i igen.</translation>
    </message>
    <message>
        <source>The administrator&apos;s password was not given.</source>
        <translation>Administratorens adgangskode blev ikke givet.</translation>
    </message>
    <message>
        <source>The commands failed (exit code %1).</source>
        <translation>Kommandoerne mislykkedes (slutkode %1).</translation>
    </message>
    <message>
        <source>Timer access was not set up. %1 %2</source>
        <translation>Adgangen til timeren blev ikke sat op. %1 %2</translation>
    </message>
    <message>
        <source>Pitdesk runs from its build folder</source>
        <translation>Pitdesk kører fra sin byggemappe</translation>
    </message>
    <message>
        <source>%1: run the commands in a terminal</source>
        <translation>%1: kør kommandoerne i en terminal</translation>
    </message>
    <message>
        <source>%1 is not installed as root&apos;s</source>
        <translation>%1 er ikke installeret af root</translation>
    </message>
</context>
<context>
    <name>pitdesk::app::UpdateWizard</name>
    <message>
        <source>TRENVIK Web Update</source>
        <translation>TRENVIK Web-opdatering</translation>
    </message>
    <message>
        <source>Asking the update server...</source>
        <translation>Spørger opdateringsserveren...</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>&amp;Download and install</source>
        <translation>&amp;Hent og installér</translation>
    </message>
    <message>
        <source>&amp;Restart Pitdesk</source>
        <translation>&amp;Genstart Pitdesk</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Luk</translation>
    </message>
    <message>
        <source>Installed version:</source>
        <translation>Installeret version:</translation>
    </message>
    <message>
        <source>Offered version:</source>
        <translation>Tilbudt version:</translation>
    </message>
    <message>
        <source>What is new:</source>
        <translation>Nyheder:</translation>
    </message>
    <message>
        <source>Asking %1 for a newer version...</source>
        <translation>Spørger %1 efter en nyere version...</translation>
    </message>
    <message>
        <source>Downloading version %1...</source>
        <translation>Henter version %1...</translation>
    </message>
    <message>
        <source>Pitdesk is up to date.</source>
        <translation>Pitdesk er opdateret.</translation>
    </message>
    <message>
        <source>Version %1 is available. Click Download and install.</source>
        <translation>Version %1 kan hentes. Klik på Hent og installér.</translation>
    </message>
    <message>
        <source>Version %1 is installed. Restart Pitdesk to use version %1.</source>
        <translation>Version %1 er installeret. Genstart Pitdesk for at bruge version %1.</translation>
    </message>
    <message>
        <source>Version %1 was downloaded and checked but could not be installed here.</source>
        <translation>Version %1 blev hentet og kontrolleret, men kunne ikke installeres her.</translation>
    </message>
    <message>
        <source>The update was refused because it cannot be trusted.</source>
        <translation>Opdateringen blev afvist, fordi den ikke er til at stole på.</translation>
    </message>
    <message>
        <source>The update failed.</source>
        <translation>Opdateringen mislykkedes.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuller</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Annullerer...</translation>
    </message>
    <message>
        <source>The update was cancelled.</source>
        <translation>Opdateringen blev annulleret.</translation>
    </message>
    <message>
        <source>Pitdesk was not restarted. Close it and start it again to use version %1.</source>
        <translation>Pitdesk blev ikke genstartet. Luk programmet, og start det igen for at bruge version %1.</translation>
    </message>
    <message>
        <source>The update on the server cannot be used.</source>
        <translation>Opdateringen på serveren kan ikke bruges.</translation>
    </message>
</context>
</TS>
