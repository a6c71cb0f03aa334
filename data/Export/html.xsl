<?xml version="1.0" encoding="UTF-8"?>
<!-- The programme as a web page. Programmes come day by day and, within a
     day, channel by channel, each channel's in order of their start: a
     heading for each day and a table for each channel of it. Modes from 2
     on add each film's longest announcement, from 100 on the films the
     encyclopedia knows by that title. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251" indent="no"/>

  <!-- One channel's programmes of one day. -->
  <xsl:key name="groups" match="Topic" use="concat(@Day, '|', Channel/@Id)"/>

  <xsl:template match="/Export">
    <!-- Read once, not for every programme. -->
    <xsl:variable name="mode" select="number(@Mode)"/>
    <html>
      <head>
        <title>Программа телепередач</title>
        <style type="text/css">
body { font-family: Tahoma, Verdana, sans-serif; font-size: 10pt; color: #222222; margin: 16px; }
h1 { font-size: 15pt; }
h2 { font-size: 13pt; margin: 22px 0 4px 0; border-bottom: 2px solid #4a6f9c; color: #2b4b73; }
h3 { font-size: 11pt; margin: 12px 0 2px 0; color: #4a6f9c; }
table { border-collapse: collapse; }
td { vertical-align: top; padding: 1px 8px 1px 0; }
td.time { white-space: nowrap; font-weight: bold; }
.category { color: #777777; }
.plot { color: #444444; font-size: 9pt; }
.film { color: #555555; font-size: 9pt; font-style: italic; }
        </style>
      </head>
      <body>
        <h1>Программа телепередач с <xsl:value-of select="@FirstDay"/> по <xsl:value-of select="@LastDay"/></h1>
        <xsl:if test="not(Topic)">
          <p>В заданную выборку не попало ни одной передачи.</p>
        </xsl:if>
        <xsl:for-each select="Topic[generate-id() = generate-id(key('groups', concat(@Day, '|', Channel/@Id))[1])]">
          <xsl:variable name="previous" select="preceding-sibling::Topic[1]"/>
          <xsl:if test="not($previous) or $previous/@Day != @Day">
            <h2><xsl:value-of select="@Day"/></h2>
          </xsl:if>
          <h3><xsl:value-of select="Channel"/></h3>
          <table>
            <xsl:for-each select="key('groups', concat(@Day, '|', Channel/@Id))">
              <tr>
                <td class="time"><xsl:value-of select="substring(@Start, 12, 5)"/></td>
                <td>
                  <xsl:value-of select="Title"/>
                  <xsl:if test="Category">
                    <span class="category"> (<xsl:value-of select="Category"/>)</span>
                  </xsl:if>
                  <xsl:if test="$mode &gt;= 2">
                    <xsl:for-each select="Reviews/Review[@Announce = '1']/Plot">
                      <xsl:sort select="string-length(.)" data-type="number" order="descending"/>
                      <xsl:if test="position() = 1">
                        <div class="plot"><xsl:value-of select="."/></div>
                      </xsl:if>
                    </xsl:for-each>
                  </xsl:if>
                  <xsl:if test="$mode &gt;= 100">
                    <xsl:for-each select="Catalogue/Movie">
                      <div class="film">
                        <xsl:value-of select="Translations/Translation[@Russian = '1'][1]"/>
                        <xsl:if test="@Year"> (<xsl:value-of select="@Year"/>)</xsl:if>
                        <xsl:for-each select="Credits/Director">
                          <xsl:text>, </xsl:text>
                          <xsl:value-of select="Russian"/>
                        </xsl:for-each>
                      </div>
                    </xsl:for-each>
                  </xsl:if>
                </td>
              </tr>
            </xsl:for-each>
          </table>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
